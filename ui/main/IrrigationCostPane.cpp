/*
 * Runs the irrigation-cost pane, where the user works on a copy of the pumping-plant inputs. Every
 * text change of a box recomputes the subtotal label through CostPreviews, and the GPM and hours
 * boxes also refresh the season-inches hint. Leaving a box runs TestInput with the fuel box's
 * text. Clear and Load Default Values only rewrite box texts, which fires those same change
 * handlers. applyCosts copies the box values into the host state's tempIrrigationCosts, which is
 * created on first use, and then returns to the main pane. The editable fuel box uses its own line
 * edit and the flag fuelTextFinishing_ so that typed text is not taken for a pick from the list.
 */
#include "ui/main/IrrigationCostPane.h"
#include "ui/main/BoldLabel.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/Errors.h"
#include "model/Numbers.h"
#include "ui/main/BoxTexts.h"
#include "ui/main/ControlNames.h"
#include "ui/main/CostPreviews.h"
#include "ui/main/DefaultValues.h"
#include "ui/main/HelpButton.h"
#include "ui/main/InputValidation.h"
#include "ui/main/MainPane.h"
#include "ui/main/PaneHost.h"
#include "ui/platform/ReadingOrder.h"
#include "ui/platform/Twips.h"
#include "ui/platform/WholeTextBox.h"

namespace korvel::ui {

namespace {

// This text is the fuel box's edit text while no entry is selected. It is handed to
// keepEntriesWhole along with the box.
const QString kFuelPrompt = QStringLiteral("Select fuel type");

// When formatPattern throws KorvelError the result is an empty string, so one figure that cannot
// be formatted leaves a gap in the hint instead of ending the refresh.
QString formatted(double x, const char* pattern)
{
    try {
        return QString::fromStdString(num::formatPattern(x, pattern));
    } catch (const KorvelError&) {
        return QString();
    }
}

// The acreage as the run reads it.
double acresOf(const QString& text)
{
    return BoxTexts::value(text);
}

// The largest fuel price the fuel-cost box accepts, by the fuel named in the fuel box when the box is left.
} // namespace

IrrigationCostPane::IrrigationCostPane(PaneHost& main, QWidget* parent) : QFrame(parent), main_(main)
{
    setObjectName(QStringLiteral("pneIrrigCosts"));
    setMinimumSize(twips(11370), twips(6990));
    buildControls();
}

IrrigationCosts& IrrigationCostPane::irrigationCosts()
{
    // The working costs live in the host's shared state. They are created lazily here, so they
    // exist only once something asks for them.
    if (!main_.state().tempIrrigationCosts)
        main_.state().tempIrrigationCosts = std::make_shared<IrrigationCosts>();
    return *main_.state().tempIrrigationCosts;
}

void IrrigationCostPane::buildControls()
{
    buildBoxes();

    // This placeholder text stays until ShowSeasonInches first runs, which open does.
    lblInchHint_ = new QLabel(
        QStringLiteral("Based on a GPM, ACRES, and HOURS, you would apply x inches of water in a season"), this);
    lblInchHint_->setObjectName(QStringLiteral("lblInchHint"));
    lblInchHint_->setWordWrap(true);
    // The label keeps kNoSubtotal until ShowPumpingCost finds a fuel with an entry in the fuel
    // table.
    lblICosts_ = new QLabel(BoxTexts::kNoSubtotal, this);
    lblICosts_->setObjectName(QStringLiteral("lblICosts"));
    QFont bold = lblICosts_->font();
    bold.setBold(true);
    lblICosts_->setFont(bold);

    // Change handlers: every change of a box, typed or set by code.
    for (QLineEdit* b : {txtCost_, txtLaborPerHour_, txtLift_, txtPSI_, txtRepairsPerAcre_})
        connect(b, &QLineEdit::textChanged, this, [this] { ShowPumpingCost(); });
    // Only GPM and hours feed the season hint. Labor and hours rerun ShowPumpingCost although
    // neither is passed to pumpingCostPerAcreInch, so the subtotal leaves labor out.
    for (QLineEdit* b : {txtGPM_, txtEstHours_})
        connect(b, &QLineEdit::textChanged, this, [this] {
            ShowPumpingCost();
            ShowSeasonInches();
        });
    // The check run when a box is left.
    for (QLineEdit* b : {txtLift_, txtPSI_, txtCost_, txtLaborPerHour_, txtRepairsPerAcre_, txtEstHours_})
        onLostFocus(b, [this, b] { leaveBox(b); });

    // The grid places lblInchHint_ and the boxes, so it must be built after buildBoxes and the
    // labels above, or it would add null widgets.
    QGridLayout* grid = buildCostGrid();
    QGridLayout* subtotal = buildSubtotal();
    QHBoxLayout* buttons = buildButtons();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(boldLabel(QStringLiteral("Irrigation Costs"), nullptr, 4));
    layout->addWidget(boldLabel(QStringLiteral("Variable Irrigation Costs"), nullptr, 2));
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addLayout(subtotal);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Each row's help button stands left of its box.
    auto help = [this](int index) { return findHelpButton(*this, index); };
    // The reading order finds the help buttons and push buttons by objectName, so they must
    // already exist as children of this pane from the builders above; a missing one comes back
    // null.
    auto named = [this](const QString& name) { return findChild<QWidget*>(name); };
    setReadingOrder({help(15),
                     txtGPM_,
                     help(16),
                     txtEstHours_,
                     help(7),
                     txtLift_,
                     help(17),
                     txtPSI_,
                     help(18),
                     cboFuelType_,
                     help(19),
                     txtCost_,
                     help(20),
                     txtLaborPerHour_,
                     help(8),
                     txtRepairsPerAcre_,
                     named(QStringLiteral("cmdDefaultIrrigCosts")),
                     named(QStringLiteral("Command4")),
                     named(arrayName(QStringLiteral("cmdCancel"), 0)),
                     named(QStringLiteral("Command9"))});
}

void IrrigationCostPane::buildBoxes()
{
    // Every box is capped at 110 pixels wide and given keepTextWhole.
    auto newBox = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setMaximumWidth(110);
        keepTextWhole(box);
        return box;
    };

    txtGPM_ = newBox("txtGPM");
    txtEstHours_ = newBox("txtEstHours");
    txtLift_ = newBox("txtLift");
    txtPSI_ = newBox("txtPSI");
    txtCost_ = newBox("txtCost");
    txtLaborPerHour_ = newBox("txtLaborPerHour");
    txtRepairsPerAcre_ = newBox("txtRepairsPerAcre");
    // The repairs box starts at 0.33 per acre-inch, while the others start empty.
    txtRepairsPerAcre_->setText(QStringLiteral("0.33"));

    cboFuelType_ = new QComboBox(this);
    cboFuelType_->setObjectName(QStringLiteral("cboFuelType"));
    // Our own line edit, so that a typed fuel name that merely matches an entry when the box is left is not
    // taken for a pick from the list (the combo box connects to the line edit after us, and we reset after it).
    auto* fuelEdit = new QLineEdit(cboFuelType_);
    // Qt calls slots in the order they were connected, so this runs before the combo box's own
    // editingFinished handler. Any activated signal that handler emits while matching typed text
    // therefore sees the flag set.
    connect(fuelEdit, &QLineEdit::editingFinished, this, [this] { fuelTextFinishing_ = true; });
    cboFuelType_->setEditable(true);
    cboFuelType_->setLineEdit(fuelEdit);
    // This is connected after setLineEdit, so it runs after the combo box's handler and clears the
    // flag before any later real pick.
    connect(fuelEdit, &QLineEdit::editingFinished, this, [this] { fuelTextFinishing_ = false; });
    // Typed text is never added to the list and is never completed to an entry, so the edit text
    // stays exactly what was typed.
    cboFuelType_->setInsertPolicy(QComboBox::NoInsert);
    cboFuelType_->setCompleter(nullptr);
    cboFuelType_->addItems({QStringLiteral("Diesel"), QStringLiteral("Propane"), QStringLiteral("Natural Gas"),
                            QStringLiteral("Electricity")});
    // With no entry selected and the prompt as text, ShowPumpingCost finds no energy value, and
    // the subtotal label keeps its text.
    cboFuelType_->setCurrentIndex(-1);
    cboFuelType_->setEditText(kFuelPrompt);
    cboFuelType_->setMinimumWidth(160);
    keepEntriesWhole(cboFuelType_, {kFuelPrompt});
    // activated comes only from the user or from the combo box's text matching. Code-driven
    // selection goes through selectFuel instead.
    connect(cboFuelType_, &QComboBox::activated, this, [this] {
        if (!fuelTextFinishing_)
            fuelPicked();
    });
}

QGridLayout* IrrigationCostPane::buildCostGrid()
{
    // Each help button gets this pane as parent and clicks wired to main_, so
    // findHelpButton(*this, index) can find it later.
    auto helpButton = [this](int index) { return makeHelpButton(main_, index, this); };

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    int row = 0;
    // Columns hold the caption, the help button, the field and the unit, in that order, with
    // column 4 stretching. A negative help index leaves out the button, and an empty unit leaves
    // out the unit label.
    auto addRow = [&](const QString& caption, int help, QWidget* field, const QString& unit) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        if (help >= 0)
            grid->addWidget(helpButton(help), row, 1);
        grid->addWidget(field, row, 2);
        if (!unit.isEmpty())
            grid->addWidget(new QLabel(unit, this), row, 3);
        ++row;
    };
    addRow(QStringLiteral("GPM - Discharge rate in gallons per minute"), 15, txtGPM_, QStringLiteral("GPM"));
    addRow(QStringLiteral("Total Season Pumping Hours"), 16, txtEstHours_, QStringLiteral("hours"));
    grid->addWidget(new QLabel(QStringLiteral("How much are you pumping?"), this), row, 0);
    // The hint row has no help button or unit; its label spans columns 2 to 4, and row++ moves on
    // to the next row.
    grid->addWidget(lblInchHint_, row++, 2, 1, 3);
    addRow(QStringLiteral("Pumping Water Lift"), 7, txtLift_, QStringLiteral("feet"));
    addRow(QStringLiteral("Irrigation system operating pressure (psi)"), 17, txtPSI_, QStringLiteral("psi"));
    addRow(QStringLiteral("Fuel Type"), 18, cboFuelType_, QString());
    addRow(QStringLiteral("Fuel Cost"), 19, txtCost_, QStringLiteral("per fuel unit"));
    addRow(QStringLiteral("Labor"), 20, txtLaborPerHour_, QStringLiteral("/ hour"));
    addRow(QStringLiteral("Repairs and Maintenance"), 8, txtRepairsPerAcre_, QStringLiteral("/ ac-in"));
    grid->setColumnStretch(4, 1);
    return grid;
}

QGridLayout* IrrigationCostPane::buildSubtotal()
{
    auto* subtotal = new QGridLayout;
    subtotal->addWidget(new QLabel(QStringLiteral("Irrigation Costs Subtotal:"), this), 0, 0);
    subtotal->addWidget(lblICosts_, 0, 1);
    subtotal->addWidget(new QLabel(QStringLiteral("*subtotal does not include labor costs"), this), 1, 1);
    subtotal->addWidget(new QLabel(QStringLiteral("*this figure is for your information only"), this), 2, 1);
    subtotal->setColumnStretch(2, 1);
    return subtotal;
}

QHBoxLayout* IrrigationCostPane::buildButtons()
{
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    QPushButton* apply = button("Command9", QStringLiteral("Apply Costs"));
    auto* back = new QPushButton(QStringLiteral("Back"), this);
    back->setObjectName(arrayName(QStringLiteral("cmdCancel"), 0));
    QPushButton* clear = button("Command4", QStringLiteral("Clear all values on this page"));
    QPushButton* defaults = button("cmdDefaultIrrigCosts", QStringLiteral("Load Default Values"));
    connect(apply, &QPushButton::clicked, this, [this] { applyCosts(); });
    // Back leaves the pane without writing the boxes anywhere, so the working costs keep their
    // last applied values.
    connect(back, &QPushButton::clicked, this, [this] { main_.returnToPreviousPane(); });
    connect(clear, &QPushButton::clicked, this, [this] { clearBoxes(); });
    connect(defaults, &QPushButton::clicked, this, [this] { loadDefaults(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(defaults);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    buttons->addWidget(back);
    buttons->addWidget(apply);
    return buttons;
}

void IrrigationCostPane::open()
{
    // The pane is shown before the hint is refreshed. The hint reads the acreage from the main
    // pane's txtArea as it stands when the pane opens.
    main_.ShowPane(this);
    ShowSeasonInches();
    BoxTexts::blankZeroTexts(main_.hostWindow());
}

void IrrigationCostPane::applyCosts()
{
    // Empty or non-numeric texts become whatever BoxTexts::value makes of them. NPC is written
    // only when the fuel has an entry in the fuel table; otherwise it keeps its previous value.
    IrrigationCosts& costs = irrigationCosts();
    costs.GPM = BoxTexts::value(txtGPM_->text());
    costs.Lift = BoxTexts::value(txtLift_->text());
    costs.PSI = BoxTexts::value(txtPSI_->text());
    costs.RepairsPerAcreInch = BoxTexts::value(txtRepairsPerAcre_->text());
    costs.cost = BoxTexts::value(txtCost_->text());
    costs.LaborPerHour = BoxTexts::value(txtLaborPerHour_->text());
    costs.FuelType = cboFuelType_->currentText().toStdString();
    costs.dblEstHours = BoxTexts::value(txtEstHours_->text());
    if (const std::optional<double> npc = CostPreviews::fuelEnergy(cboFuelType_->currentText()))
        costs.NPC = *npc;
    costs.active = true;
    main_.ShowPane(main_.pneMain());
}

void IrrigationCostPane::clearBoxes()
{
    // Each setText fires the change handlers, so the subtotal and hint are recomputed from the
    // empty boxes. The fuel's edit text is emptied but its selected index is left as it was.
    for (QLineEdit* b : {txtGPM_, txtEstHours_, txtLift_, txtPSI_, txtCost_, txtLaborPerHour_, txtRepairsPerAcre_})
        b->setText(QString());
    cboFuelType_->setEditText(QString());
}

void IrrigationCostPane::loadDefaults()
{
    // The fuel is selected between the two passes, so the texts written after it fire their change
    // handlers with the default fuel already in place. Names that match none of the seven boxes
    // are skipped.
    for (const DefaultValues::BoxText& t : DefaultValues::irrigationPaneTextsBeforeFuel())
        if (QLineEdit* b = boxNamed(t.box))
            b->setText(t.text);
    selectFuel(DefaultValues::kDefaultFuelEntry);
    for (const DefaultValues::BoxText& t : DefaultValues::irrigationPaneTextsAfterFuel())
        if (QLineEdit* b = boxNamed(t.box))
            b->setText(t.text);
}

void IrrigationCostPane::fuelPicked()
{
    ShowPumpingCost();
}

void IrrigationCostPane::selectFuel(int index)
{
    // An index outside the list changes nothing and does not call fuelPicked.
    if (index < 0 || index >= cboFuelType_->count())
        return;
    cboFuelType_->setCurrentIndex(index);
    // The edit text is set explicitly so that currentText, which the cost preview reads, equals
    // the entry even after typed text. fuelPicked is called directly because setCurrentIndex does
    // not emit activated.
    cboFuelType_->setEditText(cboFuelType_->itemText(index));
    fuelPicked();
}

QLineEdit* IrrigationCostPane::boxNamed(const QString& name) const
{
    // Only the seven line edits are searched; the fuel box is never returned.
    for (QLineEdit* b : {txtGPM_, txtEstHours_, txtLift_, txtPSI_, txtCost_, txtLaborPerHour_, txtRepairsPerAcre_})
        if (b->objectName() == name)
            return b;
    return nullptr;
}

// The hint keeps its own figure of 27154.2876 gallons to the acre-inch (see CostPreviews::seasonInches).
void IrrigationCostPane::ShowSeasonInches()
{
    const double gpm = BoxTexts::value(txtGPM_->text());
    const double hours = BoxTexts::value(txtEstHours_->text());
    const double acres = acresOf(main_.pneMain()->txtArea->text());
    // When seasonInches gives no value, the number is left out of the sentence. Otherwise it is
    // grouped and shown to one decimal, for example 1234.56 becomes "1,234.6".
    const std::optional<double> inches = CostPreviews::seasonInches(gpm, hours, acres);
    lblInchHint_->setText(
        QStringLiteral("Based on ") + formatted(gpm, "#0") + QStringLiteral(" gpm, ") + formatted(acres, "0") +
        QStringLiteral(" acres, and ") + formatted(hours, "0") + QStringLiteral(" hours of pumping, you would apply ") +
        (inches ? formatted(*inches, "###,##0.0") : QString()) + QStringLiteral(" inches of water in a season"));
}

void IrrigationCostPane::ShowPumpingCost()
{
    // The fuel is read from the edit text, so a typed name counts whenever the fuel table knows
    // it.
    const std::optional<double> npc = CostPreviews::fuelEnergy(cboFuelType_->currentText());
    if (!npc)
        return; // a fuel without an entry in the fuel table: the label keeps its text
    const double total = CostPreviews::pumpingCostPerAcreInch(
        BoxTexts::value(txtGPM_->text()), BoxTexts::value(txtLift_->text()), BoxTexts::value(txtPSI_->text()),
        BoxTexts::value(txtCost_->text()), BoxTexts::value(txtRepairsPerAcre_->text()), *npc);
    lblICosts_->setText(BoxTexts::subtotal(total, QStringLiteral(" / ac-in")));
}

// This runs from the lost-focus filter after the focus has moved. The fuel text is read at that
// moment, so picking another fuel later does not recheck a fuel cost that was already accepted.
void IrrigationCostPane::leaveBox(QLineEdit* b)
{
    // The fuel cost's limit depends on the fuel; the other boxes have one limit.
    TestInput(b, cboFuelType_->currentText().toStdString());
}

} // namespace korvel::ui
