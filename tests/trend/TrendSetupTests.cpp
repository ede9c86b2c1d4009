// The trend switch, the two ways into the trend setup, its Back button and the setup pane's process list.
#include <QFile>

#include "trend/TrendFixture.h"

using namespace korvel::ui;
using namespace korvel::ui::test;

namespace {

// Reads the whole file, or gives an empty array when it cannot be opened, so two reads of a
// missing file still compare equal.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Trend on shows its explanation, enables the variable entry and reveals the trend controls; trend
// off also leaves a setup already entered.
TEST_F(TrendTest, SwitchShowsTheTrendControlsOfBothViewsAndOffReturnsToTheMainPane)
{
    open();
    // Filled inputs let the variable entry at the mnuFallBatch trigger through; with incomplete
    // inputs that entry is refused, as the next test shows.
    fillInputs();
    // The batch display lives inside the option browser and is found by object name; it stays
    // hidden until trend processing is on.
    QFrame* batchDisplay = inside<QFrame>(&browser(), "batchDisplay");
    EXPECT_TRUE(batchDisplay->isHidden());
    EXPECT_TRUE(view().pnlBatchSteps->isHidden());

    // The menu item toggles, so this first trigger switches trend processing on.
    w().mnuEnableBatch->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "Trend processing is now enabled.  This is completely optional and KVL will still run normally.\n"
              "To make use of the trend processing options, select 'Run variable trend process' from the Tools menu\n"
              " or click 'Run Fixed Trend Process' after you execute a normal KVL evaluation.\n"
              "Disable trend processing by unchecking it in the Tools menu.");
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
    EXPECT_TRUE(w().mnuFallBatch->isEnabled());
    EXPECT_FALSE(batchDisplay->isHidden());
    // The steps panel is shown only once a trend of several steps has run, so switching on alone
    // leaves it hidden.
    EXPECT_TRUE(view().pnlBatchSteps->isHidden()) << "no trend of several steps has run";
    EXPECT_FALSE(pane().pnlBatchInstructions->isHidden());
    EXPECT_FALSE(pane().isHidden()) << "switching on leaves the shown pane";

    // Entering the setup before switching off is what lets the test check that switching off
    // leaves both the setup and TrendMode.
    w().mnuFallBatch->trigger();
    ASSERT_FALSE(setup().isHidden());
    EXPECT_TRUE(session.TrendMode);
    w().mnuEnableBatch->trigger();
    EXPECT_FALSE(pane().isHidden());
    EXPECT_TRUE(setup().isHidden());
    EXPECT_FALSE(session.TrendMode) << "switching off leaves the trend";
    EXPECT_FALSE(w().mnuFallBatch->isEnabled());
    EXPECT_TRUE(batchDisplay->isHidden());
    EXPECT_TRUE(view().pnlBatchSteps->isHidden());
    EXPECT_TRUE(pane().pnlBatchInstructions->isHidden());

    // The third trigger switches on again; the message count stays at one.
    w().mnuEnableBatch->trigger();
    EXPECT_EQ(dialogs.messages.size(), 1u) << "the explanation shows once per program run";
}

TEST_F(TrendTest, VariableEntryWithIncompleteInputsShowsTheMessageAndStays)
{
    open();
    // Switching on directly and then clearing the record drops the explanation, so only the
    // refusal is counted below.
    w().EnableBatch(true);
    dialogs.clearRecord();
    w().mnuFallBatch->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Please enter all of the necessary information before continuing!");
    EXPECT_EQ(dialogs.messages[0].title, "Error");
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(setup().isHidden());
    EXPECT_FALSE(pane().isHidden());
    EXPECT_FALSE(session.TrendMode);
    // A refused entry saves nothing.
    EXPECT_FALSE(inputsFileExists());
}

// The crop list follows crop rows, not the order crops were ticked: Soybeans, ticked last here,
// still comes third.
TEST_F(TrendTest, VariableEntryListsTheTickedCropsInRowOrderAndSavesTheInputs)
{
    openWithTrends();
    tick(QStringLiteral("Soybeans"), QStringLiteral("11"), QStringLiteral("60"));
    w().mnuFallBatch->trigger();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(setup().isHidden());
    EXPECT_TRUE(pane().isHidden());
    EXPECT_TRUE(session.TrendMode);
    EXPECT_TRUE(inputsFileExists());
    EXPECT_EQ(cropChoices(), (QStringList{"Corn", "Wheat", "Soybeans"}));
    EXPECT_EQ(setup().cboCrops->currentIndex(), 0);
    // The variable entry starts with an option that holds no fields and with no stored processes.
    EXPECT_EQ(korvel::selectedOption(session)->Count(), 0);
    EXPECT_TRUE(setup().ProcessCollection.empty());
    EXPECT_EQ(setup().CurrentProcess, 0);
    // The process list and its delete button belong to the fixed entry; a variable trend hides
    // them.
    EXPECT_TRUE(setup().frmBatches->isHidden());
    EXPECT_TRUE(setup().cmdDeleteBatch->isHidden());
    EXPECT_EQ(find<QLabel>("lblMainInfo")->text(), kVariableInfo);
    EXPECT_TRUE(setup().lblInstruction->text().startsWith("Choose a variable to run a variable trend process on."));
    // With crop price chosen, both range boxes show the per-bushel unit of the first crop, Corn.
    EXPECT_EQ(setup().lblPriceUnits->text(), "($ / bu.)");
    EXPECT_EQ(setup().lblYieldUnits->text(), "(bushels / acre)");
    EXPECT_EQ(setup().minimumUnits->text(), "($ / bu.)");

    // The crop list follows the user's pick.
    setup().cboCrops->setCurrentIndex(1);
    // Variable 2 is Maximum Yield and variable 5 is Annual Rainfall, so the units switch from
    // per-acre bushels to inches.
    setup().optBatchVariable[2]->click();
    EXPECT_EQ(setup().maximumUnits->text(), "(bushels / acre)");
    setup().optBatchVariable[5]->click();
    EXPECT_EQ(setup().minimumUnits->text(), "(inches)");
    EXPECT_EQ(setup().maximumUnits->text(), "(inches)");
}

TEST_F(TrendTest, FixedEntryListsTheOptionsCropsAndWritesNothing)
{
    openWithTrends();
    // The bytes are read after the evaluation, so the comparison below covers only the trend
    // button's click.
    w().runEvaluation();
    const QByteArray saved = fileBytes(w().inputsFilePath());
    // Changing the area before the click checks that the fixed entry does not save this edit to
    // the inputs file.
    pane().txtArea->setText(QStringLiteral("200"));
    inside<QPushButton>(&browser(), "cmdBatchThis")->click();

    const std::shared_ptr<korvel::FieldCollection> option = browser().shownOption();
    ASSERT_TRUE(option);
    EXPECT_EQ(session.SelectedOption, option) << "the option itself, not a copy";
    QStringList crops;
    // The expected choices are the option's own crops, in the order the option gives them.
    for (const std::string& c : option->getCrops())
        crops << QString::fromStdString(c);
    EXPECT_EQ(cropChoices(), crops);
    EXPECT_EQ(fileBytes(w().inputsFilePath()), saved);
    EXPECT_FALSE(setup().isHidden());
    EXPECT_TRUE(session.TrendMode);
    EXPECT_FALSE(setup().frmBatches->isHidden());
    // A fixed entry starts with one process, numbered "1" in the list.
    ASSERT_EQ(setup().ProcessCollection.size(), 1u);
    EXPECT_EQ(setup().cboBatches->count(), 1);
    EXPECT_EQ(setup().cboBatches->currentText(), "1");
    EXPECT_FALSE(setup().cmdAddBatchProcess->isHidden());
    EXPECT_TRUE(setup().cmdDeleteBatch->isHidden());
    EXPECT_EQ(find<QLabel>("lblMainInfo")->text(), kFixedInfo);
    EXPECT_TRUE(setup().lblInstruction->text().startsWith("Choose a variable to run a fixed trend process on."));
}

// Covers adding, storing on switch, refusing to leave a process that is not valid, and deleting
// with a confirmation.
TEST_F(TrendTest, ProcessListAddsSwitchesAndDeletesProcesses)
{
    openWithTrends();
    startFixedTrendOnTheBestOption();
    TrendSetupPane& p = setup();

    // A new process: 2 steps, "Auto", variable 0, empty boxes; it cannot be left while it is not valid.
    EXPECT_TRUE(p.optBatchOption[0]->isChecked());
    EXPECT_TRUE(p.optBatchVariable[0]->isChecked());
    EXPECT_EQ(p.cboBatchSteps->currentText(), "2");
    EXPECT_EQ(p.txtBatchMinimum[0]->text(), "");
    // The new process has empty range boxes, so Add is refused and no second process is created.
    p.cmdAddBatchProcess->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.lastText(), "Please select a maximum value greater than the minimum value!");
    EXPECT_EQ(dialogs.messages[0].title, "Invalid value");
    EXPECT_EQ(p.ProcessCollection.size(), 1u);

    // Typing a list for variable 0 switches the value mode to the list option (index 2), which
    // makes the process valid.
    manualValues(0, QStringLiteral("4, 5"));
    EXPECT_TRUE(p.optBatchOption[2]->isChecked());
    // Add stores the first process and selects the new one; Add then hides and Delete shows until
    // only one process is left.
    p.cmdAddBatchProcess->click();
    ASSERT_EQ(p.ProcessCollection.size(), 2u);
    EXPECT_EQ(p.cboBatches->currentIndex(), 1);
    EXPECT_EQ(p.CurrentProcess, 1);
    EXPECT_TRUE(p.cmdAddBatchProcess->isHidden());
    EXPECT_FALSE(p.cmdDeleteBatch->isHidden());
    // A tick marks a variable already taken by another process, here variable 0 of process 1.
    EXPECT_FALSE(p.check[0]->isHidden()) << "a tick beside the first process's variable";
    EXPECT_EQ(p.ProcessCollection[0].variables_manual, "4, 5");
    EXPECT_EQ(p.txtBatchList->text(), "");
    EXPECT_TRUE(p.optBatchOption[0]->isChecked());

    // Back to entry 1: the second process is stored, the first shown.
    manualValues(3, QStringLiteral("80,90"));
    // Switching entries stores the shown process, here variable 3 with "80,90", and loads the
    // chosen one.
    p.cboBatches->setCurrentIndex(0);
    EXPECT_EQ(p.CurrentProcess, 0);
    EXPECT_EQ(p.ProcessCollection[1].VariableIndex, 3);
    EXPECT_EQ(p.ProcessCollection[1].variables_manual, "80,90");
    EXPECT_EQ(p.txtBatchList->text(), "4, 5");
    EXPECT_TRUE(p.optBatchOption[2]->isChecked());
    EXPECT_TRUE(p.optBatchVariable[0]->isChecked());
    // Now process 2 is the other one, so its variable 3 is ticked and variable 0 is not.
    EXPECT_FALSE(p.check[3]->isHidden());
    EXPECT_TRUE(p.check[0]->isHidden());
    EXPECT_TRUE(p.cmdDeleteBatch->isHidden()) << "the first process is never offered for deletion";

    // Switching away from a process that is not valid falls back to the shown entry.
    dialogs.clearRecord();
    // Typing into a range box switches the mode to Range; a minimum of 5 and a maximum of 5 fails
    // the check that the maximum is greater.
    p.txtBatchMinimum[0]->setText(QStringLiteral("5"));
    p.txtBatchMinimum[1]->setText(QStringLiteral("5"));
    EXPECT_TRUE(p.optBatchOption[0]->isChecked());
    // The refused switch puts the combo back on entry 0 and keeps it current.
    p.cboBatches->setCurrentIndex(1);
    EXPECT_EQ(dialogs.texts(), QStringList{"Please select a maximum value greater than the minimum value!"});
    EXPECT_EQ(p.cboBatches->currentIndex(), 0);
    EXPECT_EQ(p.CurrentProcess, 0);

    // Returning to the list mode makes process 1 valid again, since its list text was kept.
    p.optBatchOption[2]->click(); // the list still holds "4, 5"
    p.cboBatches->setCurrentIndex(1);
    EXPECT_EQ(p.CurrentProcess, 1);
    EXPECT_TRUE(p.optBatchVariable[3]->isChecked());
    EXPECT_EQ(p.txtBatchList->text(), "80,90");

    // Delete asks first; No changes nothing.
    dialogs.clearRecord();
    // The scripted answers are consumed in order: No for the first click, Yes for the second.
    dialogs.answers = {MsgAnswer::No, MsgAnswer::Yes};
    p.cmdDeleteBatch->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Delete this trend process?");
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::None);
    EXPECT_EQ(dialogs.messages[0].title, "Delete");
    EXPECT_EQ(p.ProcessCollection.size(), 2u);
    EXPECT_FALSE(p.cmdDeleteBatch->isHidden());
    p.cmdDeleteBatch->click();
    // Deleting process 2 leaves process 1 current, Add visible again and no other process's
    // variable ticked.
    ASSERT_EQ(p.ProcessCollection.size(), 1u);
    EXPECT_EQ(p.cboBatches->count(), 1);
    EXPECT_EQ(p.CurrentProcess, 0);
    EXPECT_EQ(p.txtBatchList->text(), "4, 5");
    EXPECT_FALSE(p.cmdAddBatchProcess->isHidden());
    EXPECT_TRUE(p.cmdDeleteBatch->isHidden());
    EXPECT_TRUE(p.check[3]->isHidden());
}

TEST_F(TrendTest, ValueModeFollowsTheBoxTypedInAndTheFileButton)
{
    openWithTrends();
    w().mnuFallBatch->trigger();
    TrendSetupPane& p = setup();
    // Whichever box was typed in last picks the value mode: the list picks option 2, a range box
    // option 0.
    p.txtBatchList->setText(QStringLiteral("1"));
    EXPECT_TRUE(p.optBatchOption[2]->isChecked());
    p.txtBatchMinimum[1]->setText(QStringLiteral("3"));
    EXPECT_TRUE(p.optBatchOption[0]->isChecked());

    // "Select file..." turns on "Import" even when its dialog is cancelled.
    inside<QPushButton>(&p, "cmdOpenBatch(1)")->click();
    EXPECT_TRUE(p.optBatchOption[1]->isChecked());
    EXPECT_EQ(p.lblBatchFile->text(), "");
    ASSERT_EQ(dialogs.fileCalls.size(), 1u);
    EXPECT_EQ(dialogs.fileCalls[0].kind, ScriptedDialogService::FileKind::Open);
    EXPECT_EQ(dialogs.fileCalls[0].request.title, "Select a file with trend values");
    EXPECT_TRUE(dialogs.fileCalls[0].request.filter.isEmpty());

    const QString file = QString::fromStdString(folder.write("prices.txt", "4,5\r\n,6").string());
    // The scripted answers serve one click each: the first returns the file, the second cancels.
    dialogs.files = {file, std::nullopt};
    p.cmdOpenBatch->click();
    EXPECT_EQ(p.lblBatchFile->text(), file);
    // Typing into the list would pick the list mode, but the later file click picks import again.
    p.txtBatchList->setText(QStringLiteral("9"));
    p.cmdOpenBatch->click(); // cancelled: the name it last returned stays
    EXPECT_EQ(p.lblBatchFile->text(), file);
    EXPECT_TRUE(p.optBatchOption[1]->isChecked());

    const std::optional<korvel::BatchProcess> process = p.GetBatchProcess(p.cboCrops->currentText());
    ASSERT_TRUE(process);
    // The test file's values, split at commas and a CRLF line break, read back as 4, 5 and 6.
    EXPECT_EQ(process->numericValues(), (std::vector<double>{4, 5, 6}));
    EXPECT_EQ(process->inputfilename, file.toStdString());
    EXPECT_EQ(process->cropIndex, 0);

    // A file entry that is not a number is refused with the file named.
    const QString broken = QString::fromStdString(folder.write("broken.txt", "4,5,").string());
    dialogs.files = {broken};
    p.cmdOpenBatch->click();
    dialogs.clearRecord();
    // The refusal comes when the process is built, not when the file is picked; the record is
    // cleared between the two.
    EXPECT_FALSE(p.GetBatchProcess(p.cboCrops->currentText()));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.lastText().startsWith("The file '" + broken + "' holds the value \"\""));

    // A file with more values than any trend can use is refused with the file named.
    std::string values = "1";
    for (std::size_t i = 0; i < korvel::BatchValues::kMostValues; ++i)
        values += ",1";
    const QString tooMany = QString::fromStdString(folder.write("too-many.txt", values).string());
    dialogs.files = {tooMany};
    p.cmdOpenBatch->click();
    dialogs.clearRecord();
    EXPECT_FALSE(p.GetBatchProcess(p.cboCrops->currentText()));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.lastText(), "The file '" + tooMany +
                                      "' is too large: a trend takes at most 32767 values.  "
                                      "Please check the file and try again.");
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(dialogs.messages[0].title, "Invalid value");
}

// A process records the crop's row, not its place in the crop list: Wheat is the second choice but
// row 2.
TEST_F(TrendTest, ProcessesNameTheirCropRowAndRefuseRainfallOutsideTheTable)
{
    openWithTrends();
    w().mnuFallBatch->trigger();
    TrendSetupPane& p = setup();
    p.cboCrops->setCurrentIndex(1); // Wheat, crop row 2
    manualValues(2, QStringLiteral("60, 70"));
    std::optional<korvel::BatchProcess> process = p.GetBatchProcess(p.cboCrops->currentText());
    ASSERT_TRUE(process);
    EXPECT_EQ(process->cropIndex, 2);
    EXPECT_EQ(process->VariableIndex, 2);
    // GetCropIndex matches exact names only, so the lower-case name gives 0, while FindCropByName
    // ignores case.
    EXPECT_EQ(p.GetCropIndex(QStringLiteral("wheat")), 0) << "exact names only";
    EXPECT_EQ(p.FindCropByName(QStringLiteral("wheat")), w().cr(2)->crop()) << "names ignoring case";

    // A rainfall range of 25 to 5 includes values above the 21-inch limit.
    manualValues(5, QStringLiteral("25, 5"));
    dialogs.clearRecord();
    // The limit is checked when the trend is run; the refusal uses an Information icon and stores
    // nothing.
    p.cmdBatchIt->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.lastText(), "Values for Annual Rainfall cannot exceed 21 inches.  Please modify the values.");
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(dialogs.messages[0].title, "Please try again");
    EXPECT_TRUE(p.ProcessCollection.empty()) << "nothing is stored";
    EXPECT_TRUE(resultsPane().isHidden());
}

TEST_F(TrendTest, ValuesBeyondTheLimitOfTheirInputAreRefusedHoweverTheyAreGiven)
{
    openWithTrends();
    w().mnuFallBatch->trigger();
    TrendSetupPane& p = setup();
    ASSERT_EQ(p.cboCrops->currentText(), "Corn");
    // Each case gives one variable's values in one way, with the refusal expected or empty when
    // the process should be built.
    const struct {
        int variable;
        Given given;
        const char* values;  // Range: "minimum,maximum"
        const char* refusal; // empty: the process is built
    } cases[] = {
        {0, Given::Typed, "5, 11", "Crop Price - Corn:  Please enter a value that's less than or equal to 10"},
        {0, Given::Typed, "10", ""},
        {0, Given::File, "5,1e300", "Crop Price - Corn:  Please enter a value that's less than or equal to 10"},
        {1, Given::Typed, "-1", "General Production Costs - Corn:  Please enter a value that's greater than 0"},
        {1, Given::Typed, "0, 100000", ""},
        {1, Given::Range, "1,1e308",
         "General Production Costs - Corn:  Please enter a value that's less than or equal "
         "to 100,000"},
        {2, Given::Range, "1,1e300", "Maximum Yield - Corn:  Please enter a value that's less than or equal to 500"},
        {2, Given::File, "200,\n500", ""},
        {3, Given::Typed, "85, 101", "Irrigation Efficiency %:  Please enter a value that's less than or equal to 100"},
        {3, Given::Range, "50,100", ""},
        {4, Given::File, "5,1e308", "Irrigation Costs:  Please enter a value that's less than or equal to 100,000"},
        {4, Given::Typed, "-1e300", "Irrigation Costs:  Please enter a value that's greater than 0"},
    };
    // The values 1e300 and 1e308 check that very large inputs are refused against the variable's
    // limit like any other value too large.
    for (const auto& c : cases) {
        const std::string values = c.values;
        SCOPED_TRACE(std::to_string(c.variable) + " " + values);
        giveValues(c.variable, c.given, values);
        // An empty refusal means the trend ran; clearing the processes and showing the setup again
        // gives the next case a fresh start.
        if (*c.refusal == 0) {
            EXPECT_EQ(p.ProcessCollection.size(), 1u);
            EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
            EXPECT_FALSE(resultsPane().isHidden());
            p.ProcessCollection.clear();
            w().ShowPane(&p);
            continue;
        }
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.lastText(), c.refusal);
        EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(dialogs.messages[0].title, "Invalid value");
        EXPECT_TRUE(p.ProcessCollection.empty()) << "nothing is stored";
        EXPECT_TRUE(resultsPane().isHidden()) << "nothing runs";
    }
}

// Back must undo what the trend changed: typed values, batch overrides on costs and the main info
// line.
TEST_F(TrendTest, BackReturnsWhereTheTrendStartedWithTheSavedInputsAndNoOverride)
{
    openWithTrends();
    w().mnuFallBatch->trigger();
    // Typing 9 into Corn's price must not survive; after Back the price is 6.52, the value from
    // the saved inputs.
    row(QStringLiteral("Corn"))->txtPrice->setText(QStringLiteral("9"));
    // These flags and batch figures are overrides a trend can set; Back clears them to false and
    // zero.
    w().cr(2)->crop()->inputCosts.UseBatch = true;
    w().cr(2)->crop()->inputCosts.BatchGeneralCosts = 40;
    w().state().tempIrrigationCosts->UseBatch = true;
    w().state().tempIrrigationCosts->BatchIrrigationCosts = 3;
    w().SetMainInfo(QStringLiteral("something else"));

    setup().backButton->click();
    EXPECT_FALSE(session.TrendMode);
    EXPECT_FALSE(pane().isHidden());
    EXPECT_TRUE(setup().isHidden());
    EXPECT_EQ(find<QLabel>("lblMainInfo")->text(), w().state().strMainInfo);
    EXPECT_EQ(row(QStringLiteral("Corn"))->crop()->price, 6.52);
    EXPECT_FALSE(w().cr(2)->crop()->inputCosts.UseBatch);
    EXPECT_EQ(w().cr(2)->crop()->inputCosts.BatchGeneralCosts, 0);
    EXPECT_FALSE(w().state().tempIrrigationCosts->UseBatch);
    EXPECT_EQ(w().state().tempIrrigationCosts->BatchIrrigationCosts, 0);

    // Where Back leads depends on the entry: the variable entry returns to the main pane, a fixed
    // one to the results browser.
    startFixedTrendOnTheBestOption();
    setup().backButton->click();
    EXPECT_FALSE(pneResults(w())->isHidden()) << "a fixed trend goes back to the option browser";
    EXPECT_TRUE(setup().isHidden());
}
