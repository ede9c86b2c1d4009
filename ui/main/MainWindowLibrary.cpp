// The main window's side of the crop library and of the inputs file.
#include "ui/main/MainWindow.h"

#include <QComboBox>
#include <QDir>
#include <QSignalBlocker>
#include <map>

#include "model/CropScenario.h"
#include "ui/main/CropRow.h"
#include "ui/main/MainPane.h"
#include "ui/platform/DialogService.h"
#include "ui/platform/ProgramFolders.h"

#include "model/FileReader.h"
#include "model/InputsFile.h"
#include "model/UserFiles.h"
#include "ui/main/IrrigationCostPane.h"
#include <QLineEdit>

namespace korvel::ui {

void MainWindow::LoadCropRows()
{
    LoadCropRows(RenamedCrop{});
}

// Rebuilds every crop row from a fresh reading of the crop library while keeping what the user
// typed. It first records each row's entries and the name the row's crop will have after the
// reload. It then closes all rows but the first and rereads the library. Each new row takes the
// entries of the earlier row that has the same name and the same rank among rows of that name.
// Example: old rows Corn, Wheat, Corn; the new library's first Corn gets row 0's entries and its
// second Corn gets row 2's.
void MainWindow::LoadCropRows(const RenamedCrop& renamed)
{
    // What every row held, to hand to the same crop (by name, the n-th of a name to the n-th) in the new library;
    // a custom crop renamed in place is that crop under its new name.
    std::vector<CropRow::Entries> before;
    std::vector<std::string> names;
    before.reserve(static_cast<std::size_t>(cropRowCount()));
    // Counts the custom crops named `from`, in row order. Short-circuit evaluation means the
    // post-increment runs only for those crops, so they are numbered from 0 and only the one
    // numbered renamed.nth is listed under renamed.to.
    int customOfOldName = 0;
    for (int i = 0; i < cropRowCount(); ++i) {
        before.push_back(cr(i)->entries());
        const korvel::Crop& crop = *before.back().crop;
        const bool isRenamed =
            !renamed.from.empty() && crop.Custom && crop.cropType == renamed.from && customOfOldName++ == renamed.nth;
        names.push_back(isRenamed ? renamed.to : crop.cropType);
    }
    // How often each name has been asked for so far. Each call to previous uses up one match, so
    // it must be called exactly once per new row, in library order; a third Corn when only two
    // existed gets nullptr.
    std::map<std::string, int> seen;
    const auto previous = [&](const std::string& name) -> const CropRow::Entries* {
        int n = seen[name]++;
        for (std::size_t i = 0; i < before.size(); ++i)
            if (names[i] == name && n-- == 0)
                return &before[i];
        return nullptr;
    };

    // libraryCount_ is reset before the read, so a failed read leaves it at 0 and row 0 hidden
    // below.
    pneMain_->closeRowsAfterFirst();
    libraryCount_ = 0;
    bool read = false;
    try {
        // The reader is created on the first load and reused by every later reload; cropFiles is
        // therefore non-null in the failure message below.
        if (!state_.cropFiles)
            state_.cropFiles = std::make_shared<korvel::FileReader>();
        read = state_.cropFiles->Initialize(dataPath(), userPath());
    } catch (const std::exception&) {
        read = false;
    }
    if (!read) {
        showMessage(this,
                    QStringLiteral("The crop library could not be read from the folder ") +
                        QDir::toNativeSeparators(QString::fromStdString(state_.cropFiles->fileDirectory)) +
                        QStringLiteral(".  No crops can be evaluated."),
                    MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Error"));
    } else {
        const korvel::CropScenario& library = *state_.cropFiles->cropCollection;
        // Library items are numbered from 1, so library item i + 1 fills row i.
        for (long i = 0; i < library.Count(); ++i) {
            const auto& crop = library.Item(i + 1);
            CropRow* row = pneMain_->createRow(static_cast<int>(i));
            // A crop file may list fewer units than two; a missing unit gives an empty string.
            // Example: units {"Bu", "Bu/ac"} give a price unit of "$/bu" and a yield unit of
            // "Bu/ac".
            const auto unit = [&](size_t k) {
                return k < crop->cropUnitsArray.size() ? QString::fromStdString(crop->cropUnitsArray[k]) : QString();
            };
            row->loadInfo(QString::fromStdString(crop->cropType), QStringLiteral("$/") + unit(0).toLower(),
                          QStringLiteral("$/ac"), unit(1));
            row->setCrop(crop);
            const CropRow::Entries* earlier = previous(crop->cropType);
            row->carryOver(earlier);
            // activeCrop still points at the crop object from the old library. It is moved to the
            // new crop that inherited that row's entries. If no new crop inherited them, it keeps
            // the old object.
            if (earlier && state_.activeCrop == earlier->crop)
                state_.activeCrop = crop;
            // UniqueConnection keeps a repeated reload from connecting the same row to the same
            // slot twice, which would open the production costs twice per request.
            connect(row, &CropRow::inputCostsRequested, this, &MainWindow::openProductionCosts, Qt::UniqueConnection);
            if (trendHooks_.libraryCropAdded)
                trendHooks_.libraryCropAdded(QString::fromStdString(crop->cropType));
        }
        // The count is set only after every row exists, so nothing that reads it during the loop
        // sees the new size early.
        libraryCount_ = static_cast<int>(library.Count());
        noticeUserFolderProblem(state_.cropFiles->customFolderProblem);
        noticeCropsLeftOut(state_.cropFiles->filesLeftOut);
    }
    // Element 0 stays in the frame; it is shown only while the library has a crop for it.
    pneMain_->row(0)->setVisible(libraryCount_ > 0);
    InitializeCropFrame();
}

// Reports a crop count only when it differs from the last one reported. A count of 0 is recorded
// without a message, so counts 3, 3 give one message, and counts 3, 0, 3 give two.
void MainWindow::noticeCropsLeftOut(std::size_t leftOut)
{
    if (leftOut == filesLeftOutShown_)
        return;
    filesLeftOutShown_ = leftOut;
    if (leftOut == 0)
        return;
    const QString what = leftOut == 1 ? QStringLiteral("1 more crop file was not read, so its crop is not listed.")
                                      : QStringLiteral("%1 more crop files were not read, so their crops are not "
                                                       "listed.")
                                            .arg(leftOut);
    showMessage(this,
                QStringLiteral("The crop library can hold %1 crops.  ").arg(korvel::FileReader::kMostCrops) + what,
                MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Crop library"));
}

// Checks the user folder at most once per window, on the first successful library read. It skips
// the check when folders_.userProblem already holds a problem. The reader's custom-folder problem
// fills in the custom crops entry only when the folder check found nothing there.
void MainWindow::noticeUserFolderProblem(const std::string& customFolderProblem)
{
    if (userFolderChecked_ || !folders_.userProblem.isEmpty()) {
        userFolderChecked_ = true;
        return;
    }
    userFolderChecked_ = true;
    korvel::UserFiles::FolderProblems problems = korvel::UserFiles::folderProblems(userPath());
    if (!problems.customCrops && !customFolderProblem.empty())
        problems.customCrops = {userPath() / "crops" / "custom", customFolderProblem};
    if (problems)
        showUserFolderProblem(folders_.user, problems, this);
}

QString MainWindow::inputsFilePath() const
{
    return QDir(folders_.user).filePath(QStringLiteral("inputs.txt"));
}

std::filesystem::path MainWindow::dataPath() const
{
    return std::filesystem::path(folders_.data.toStdString());
}

std::filesystem::path MainWindow::userPath() const
{
    return std::filesystem::path(folders_.user.toStdString());
}

// giveBackTrendInputs runs before InputsFile writes the file from this window.
void MainWindow::saveInputs()
{
    giveBackTrendInputs();
    korvel::InputsFile::saveInputs(userPath(), *this);
}

void MainWindow::loadInputs()
{
    korvel::InputsFile::loadInputs(userPath(), *this);
}

// The rainfall box is a combo box, so its typed text is read; the other boxes are line edits. A
// MainBox value outside the switch gives an empty string.
std::string MainWindow::mainText(MainBox box) const
{
    const MainPane& p = *pneMain_;
    switch (box) {
    case MainBox::txtAnnRain: return p.txtAnnRain->currentText().toStdString();
    case MainBox::txtEff: return p.txtEff->text().toStdString();
    case MainBox::txtArea: return p.txtArea->text().toStdString();
    case MainBox::txtMax: return p.txtMax->text().toStdString();
    }
    return {};
}

void MainWindow::setMainText(MainBox box, const std::string& text)
{
    const QString t = QString::fromStdString(text);
    MainPane& p = *pneMain_;
    switch (box) {
    case MainBox::txtAnnRain: p.txtAnnRain->setEditText(t); break;
    case MainBox::txtEff: p.txtEff->setText(t); break;
    case MainBox::txtArea: p.txtArea->setText(t); break;
    case MainBox::txtMax: p.txtMax->setText(t); break;
    }
}

// Created on first use and then shared: runInputs hands this same object to every run as
// in.irrigation.
korvel::IrrigationCosts& MainWindow::irrigationCosts()
{
    if (!state_.tempIrrigationCosts)
        state_.tempIrrigationCosts = std::make_shared<korvel::IrrigationCosts>();
    return *state_.tempIrrigationCosts;
}

// The names are indexed by the IrrigationBox value, so their order must follow that enum. Boxes
// are found by object name, and a box that is not found is skipped without error.
void MainWindow::setIrrigationText(IrrigationBox box, const std::string& text)
{
    static const char* const names[] = {"txtGPM",      "txtEstHours", "txtLift",         "txtPSI",
                                        "cboFuelType", "txtCost",     "txtLaborPerHour", "txtRepairsPerAcre"};
    const QString name = QString::fromLatin1(names[static_cast<int>(box)]);
    const QString t = QString::fromStdString(text);
    if (box == IrrigationBox::cboFuelType) {
        // The fuel box's text changes without its selection handler.
        if (auto* fuel = pneIrrigCosts_->findChild<QComboBox*>(name)) {
            // Signals are blocked while the text is set, so the combo box's change handlers never
            // see a restored value. A non-editable combo box can only select an item whose text
            // matches.
            const QSignalBlocker quiet(fuel);
            if (fuel->isEditable())
                fuel->setEditText(t);
            else
                fuel->setCurrentText(t);
        }
        return;
    }
    if (auto* edit = pneIrrigCosts_->findChild<QLineEdit*>(name))
        edit->setText(t);
}

// Empty until the first LoadCropRows has created the reader.
std::shared_ptr<korvel::CropScenario> MainWindow::cropLibrary() const
{
    return state_.cropFiles ? state_.cropFiles->cropCollection : nullptr;
}

// One crop per row, in row order, which is also library order.
std::vector<std::shared_ptr<korvel::Crop>> MainWindow::cropRowCrops() const
{
    std::vector<std::shared_ptr<korvel::Crop>> crops;
    crops.reserve(static_cast<std::size_t>(cropRowCount()));
    for (int i = 0; i < cropRowCount(); ++i)
        crops.push_back(cr(i)->crop());
    return crops;
}

void MainWindow::refreshCropRows()
{
    for (int i = 0; i < cropRowCount(); ++i)
        cr(i)->refresh();
}

bool MainWindow::batchEnabled() const
{
    return session_.BatchEnabled;
}

void MainWindow::setBatchEnabled(bool on)
{
    session_.BatchEnabled = on;
}

} // namespace korvel::ui
