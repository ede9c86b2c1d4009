// The platform layer: the Qt dialog service's boxes, the scripted double others rely on, window order,
// shell open, the clipboard and text boxes that keep their text whole.
#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

#include "screen/WholeText.h"
#include "ui/QtPrinting.h"

#include "ui/ScriptedDialogService.h"
#include "ui/platform/Clipboard.h"
#include "ui/platform/OnTop.h"
#include "ui/platform/QtDialogService.h"
#include "ui/platform/SafeApplication.h"
#include "ui/platform/Shell.h"
#include "ui/platform/WholeTextBox.h"

using namespace korvel::ui;

// Each case pairs a request with the icon, buttons and title the configured box must show;
// MsgIcon::Exclamation maps to QMessageBox::Warning, and MsgIcon::None must give NoIcon.
TEST(QtDialogService, ConfiguresBoxFromRequest)
{
    // The request's text is also the failure label streamed after each check, so a failing case
    // can be told apart.
    struct Case {
        MessageRequest request;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QString title;
    };
    // Cases "b" and "e" have empty request titles, so configure must fall back to
    // kDefaultMessageTitle rather than leave the box untitled.
    const Case cases[] = {
        {{"a", MsgButtons::Ok, MsgIcon::Exclamation, "Input error"},
         QMessageBox::Warning,
         QMessageBox::Ok,
         "Input error"},
        {{"b", MsgButtons::YesNo, MsgIcon::Question, ""},
         QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No,
         kDefaultMessageTitle},
        {{"c", MsgButtons::YesNoCancel, MsgIcon::Information, "T"},
         QMessageBox::Information,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         "T"},
        {{"d", MsgButtons::Ok, MsgIcon::Critical, "Error"}, QMessageBox::Critical, QMessageBox::Ok, "Error"},
        {{"e", MsgButtons::Ok, MsgIcon::None, ""}, QMessageBox::NoIcon, QMessageBox::Ok, kDefaultMessageTitle},
    };
    for (const Case& c : cases) {
        // A fresh box per case, so no icon, button or title set by an earlier case can carry into
        // the next check.
        QMessageBox box;
        QtDialogService::configure(box, c.request);
        EXPECT_EQ(box.text(), c.request.text);
        EXPECT_EQ(box.icon(), c.icon) << c.request.text.toStdString();
        EXPECT_EQ(box.standardButtons(), c.buttons) << c.request.text.toStdString();
        EXPECT_EQ(box.windowTitle(), c.title);
    }
}

// The second argument is the box's result code; -1 stands for a box closed without a button, which
// answerFor maps to No for YesNo and to Cancel for YesNoCancel.
TEST(QtDialogService, AnswersFromPressedButtonOrClosedBox)
{
    EXPECT_EQ(QtDialogService::answerFor(MsgButtons::Ok, QMessageBox::Ok), MsgAnswer::Ok);
    EXPECT_EQ(QtDialogService::answerFor(MsgButtons::YesNo, QMessageBox::Yes), MsgAnswer::Yes);
    EXPECT_EQ(QtDialogService::answerFor(MsgButtons::YesNo, QMessageBox::No), MsgAnswer::No);
    EXPECT_EQ(QtDialogService::answerFor(MsgButtons::YesNo, -1), MsgAnswer::No);
    EXPECT_EQ(QtDialogService::answerFor(MsgButtons::YesNoCancel, QMessageBox::No), MsgAnswer::No);
    EXPECT_EQ(QtDialogService::answerFor(MsgButtons::YesNoCancel, QMessageBox::Cancel), MsgAnswer::Cancel);
    EXPECT_EQ(QtDialogService::answerFor(MsgButtons::YesNoCancel, -1), MsgAnswer::Cancel);
}

TEST(QtDialogService, RealBoxReturnsTheButtonPressed)
{
    // Without a scripted double the program's own service shows a real box; press its No button.
    ASSERT_NE(dynamic_cast<QtDialogService*>(&DialogService::instance()), nullptr);
    // Filled inside the timer callback and checked after showMessage returns, which shows that a
    // message given no title gets kDefaultMessageTitle.
    QString seenTitle;
    // The zero-delay timer runs only once showMessage's modal loop is spinning, so
    // activeModalWidget is the box; clicking No ends that loop. An ASSERT inside the lambda
    // returns only from the lambda, not from the test.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seenTitle = box->windowTitle();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(showMessage(nullptr, "Save?", MsgButtons::YesNoCancel, MsgIcon::Question), MsgAnswer::No);
    EXPECT_EQ(seenTitle, kDefaultMessageTitle);
}

// Pipe-separated description|pattern pairs become Qt's "description (pattern)" entries joined by
// ";;"; a description already carrying its pattern gets no second copy, and text already in Qt
// form passes unchanged.
TEST(QtDialogService, FiltersInQtForm)
{
    EXPECT_EQ(QtDialogService::qtFilter("Microsoft Excel (*.xls) | *.xls"), "Microsoft Excel (*.xls)");
    EXPECT_EQ(QtDialogService::qtFilter("Text|*.txt|All files|*.*"), "Text (*.txt);;All files (*.*)");
    EXPECT_EQ(QtDialogService::qtFilter("Comma separated (*.csv)"), "Comma separated (*.csv)");
    EXPECT_EQ(QtDialogService::qtFilter("A (*.a);;B (*.b)"), "A (*.a);;B (*.b)");
    EXPECT_EQ(QtDialogService::startFolder("c:\\"), QDir::homePath());
}

TEST(ScriptedDialogService, RecordsAndAnswersFromQueueThenDefaults)
{
    DialogService* before = &DialogService::instance();
    {
        // Constructing the double makes it the DialogService instance; leaving this scope restores
        // the previous one, checked after the block.
        test::ScriptedDialogs dialogs;
        EXPECT_EQ(&DialogService::instance(), &dialogs);
        // Queues are consumed in order: the one queued No answers "one"; with the queue empty,
        // YesNoCancel defaults to Yes and Ok to Ok, and YesNo follows yesNoDefault once it is set
        // to No.
        dialogs.answers = {MsgAnswer::No};
        // The save takes the queued path, the first open the queued nullopt, and the second open,
        // with the queue empty, also gets nullopt.
        dialogs.files = {QString("/tmp/a.csv"), std::nullopt};
        // printDialog offered 2 copies takes this queued cancel; choosePrinter then finds the
        // queue empty and accepts, and printCalls records the copy count each call saw: 2, then
        // the printer's 3.
        dialogs.prints = {std::nullopt};

        EXPECT_EQ(showMessage(nullptr, "one", MsgButtons::YesNo, MsgIcon::Question, "Q"), MsgAnswer::No);
        EXPECT_EQ(showMessage(nullptr, "two", MsgButtons::YesNoCancel, MsgIcon::None), MsgAnswer::Yes);
        EXPECT_EQ(showMessage(nullptr, "three", MsgButtons::Ok, MsgIcon::Critical), MsgAnswer::Ok);
        dialogs.yesNoDefault = MsgAnswer::No;
        EXPECT_EQ(showMessage(nullptr, "four", MsgButtons::YesNo, MsgIcon::None), MsgAnswer::No);

        EXPECT_EQ(DialogService::instance().saveFile(nullptr, {"Save", "c:\\", "x", ""}), QString("/tmp/a.csv"));
        EXPECT_EQ(DialogService::instance().openFile(nullptr, {"Open", "", "", ""}), std::nullopt);
        EXPECT_EQ(DialogService::instance().openFile(nullptr, {"Open", "", "", ""}), std::nullopt);
        EXPECT_EQ(DialogService::instance().printDialog(nullptr, 2), std::nullopt);
        QPrinter printer;
        printer.setCopyCount(3);
        EXPECT_TRUE(DialogService::instance().choosePrinter(nullptr, printer));

        EXPECT_EQ(dialogs.texts(), QStringList({"one", "two", "three", "four"}));
        EXPECT_EQ(dialogs.messages[0].title, "Q");
        EXPECT_EQ(dialogs.messages[2].icon, MsgIcon::Critical);
        ASSERT_EQ(dialogs.fileCalls.size(), 3u);
        EXPECT_EQ(dialogs.fileCalls[0].kind, test::ScriptedDialogService::FileKind::Save);
        EXPECT_EQ(dialogs.fileCalls[0].request.startFolder, "c:\\");
        EXPECT_EQ(dialogs.printCalls, (std::vector<int>{2, 3}));
    }
    EXPECT_EQ(&DialogService::instance(), before);
}

// Switching the stay-on-top flag must leave a shown window visible and at its geometry; a hidden
// window stays hidden, and a null widget is accepted.
TEST(OnTop, TogglesWithoutMovingOrHiding)
{
    QWidget w;
    w.setGeometry(100, 120, 300, 200);
    w.show();
    const QRect before = w.geometry();
    SetOnTop(&w, true);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry(), before);
    SetOnTop(&w, false);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry(), before);

    QWidget hidden;
    SetOnTop(&hidden, true);
    EXPECT_FALSE(hidden.isVisible());
    SetOnTop(nullptr, true);
}

TEST(Shell, HandsOnlyExistingFilesToTheDesktop)
{
    QStringList opened;
    bool accept = true;
    // The recorder stands in for the desktop call; opened shows it was reached only for the
    // existing file, twice, while a missing file and an empty path fail before reaching it.
    setShellOpener([&](const QString& p) {
        opened << p;
        return accept;
    });
    QTemporaryDir dir;
    const QString file = dir.filePath("trend.xls");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    EXPECT_TRUE(ShellOpen(file));
    // ShellOpen passes on the opener's answer, so a refused open returns false.
    accept = false;
    EXPECT_FALSE(ShellOpen(file));
    EXPECT_FALSE(ShellOpen(dir.filePath("missing.xls")));
    EXPECT_FALSE(ShellOpen(""));
    EXPECT_EQ(opened, QStringList({file, file}));
    // Clears the recorder, whose captures refer to this test's locals, before they go out of
    // scope.
    setShellOpener({});
}

TEST(Clipboard, RoundTripsText)
{
    // The tab and trailing newline must survive the round trip unchanged.
    setClipboardText("Corn\t180\n");
    EXPECT_EQ(clipboardText(), "Corn\t180\n");
}

TEST(SafeApplication, AFailureInAnEventHandlerIsReportedAndTheProgramGoesOn)
{
    // The scripted double records the error box instead of showing a real one.
    korvel::ui::test::ScriptedDialogs dialogs;
    EXPECT_TRUE(korvel::ui::deliverGuarded([] { return true; }));
    EXPECT_TRUE(dialogs.messages.empty());

    // The exception's message is appended to a fixed prefix in a Critical box titled Error, and
    // deliverGuarded returns false instead of passing the exception on.
    EXPECT_FALSE(korvel::ui::deliverGuarded([]() -> bool { throw std::runtime_error("the disk is full"); }));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "The last action could not be completed: the disk is full");
    EXPECT_EQ(dialogs.messages[0].title, "Error");
    EXPECT_EQ(dialogs.messages[0].icon, korvel::ui::MsgIcon::Critical);
}

// A box beside a long caption in a window far too narrow for both: the layout squeezes what it can, never the
// box below its text (as it follows typing and code) or below its designed content; a short text again gives the
// box back the greatest width it was designed with.
TEST(WholeTextBox, AnyTextStaysWholeInASqueezedLayoutAndTheDesignedWidthReturns)
{
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* caption = new QLabel(QStringLiteral("Extra charge for yields exceeding"));
    // Zero minimum and an Ignored policy let the caption shrink to nothing, so the box is what the
    // layout would otherwise have to squeeze.
    caption->setMinimumWidth(0);
    caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* box = new QLineEdit;
    // 90 is the greatest designed width the box must come back to.
    box->setMaximumWidth(90);
    row->addWidget(caption);
    row->addWidget(box);
    // "000.00" is the designed content: the box never goes narrower than widthForText of it.
    keepTextWhole(box, QStringLiteral("000.00"));
    window.resize(40, 40);
    window.show();
    // Events settle, then the narrow size is forced again, since the box may have widened the
    // window; an empty cutText means none of the text is hidden.
    const auto whole = [&] {
        QApplication::processEvents();
        window.resize(40, 40);
        QApplication::processEvents();
        EXPECT_EQ(korvel::ui::test::cutText(*box), QString());
        EXPECT_GE(box->width(), widthForText(*box, QStringLiteral("000.00")));
    };
    for (const char* text : {"", "28.58", "0.214", "1,234,567.89", "123456789012345678901234567890"}) {
        SCOPED_TRACE(text);
        box->setText(QString::fromLatin1(text));
        whole();
    }
    box->clear();
    // keyClicks types one character at a time, so the box must follow each edit, not only setText.
    QTest::keyClicks(box, QStringLiteral("9,876,543.21"));
    whole();
    box->setText(QStringLiteral("7"));
    whole();
    // Short again: neither narrower than its designed content nor wider than designed.
    EXPECT_EQ(box->maximumWidth(), 90);
    EXPECT_EQ(box->minimumWidth(), widthForText(*box, QStringLiteral("000.00")));
}

// A text set by code with the box's signals blocked (as a pane carries its texts over), while the box is hidden or
// shown, the box's font grown to a large desktop font and a style with more room around the text: the box holds the
// whole text each time, and is back at its designed width once the text is short again.
TEST(WholeTextBox, ATextSetQuietlyOrAFontChangeKeepsTheBoxWhole)
{
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* box = new QLineEdit;
    // 57 is the designed width the box must return to once its text is short.
    box->setFixedWidth(57);
    row->addWidget(box);
    row->addStretch(1);
    keepTextWhole(box);
    window.show();
    QApplication::processEvents();
    // QSignalBlocker suppresses the box's text signals for this set, so the box must keep the text
    // whole without them.
    const auto setQuietly = [box](const char* text) {
        const QSignalBlocker quiet(box);
        box->setText(QString::fromLatin1(text));
    };
    // The hidden pass sets the text while the window is hidden; it must still be whole once shown.
    for (const bool hidden : {true, false}) {
        SCOPED_TRACE(hidden ? "hidden" : "shown");
        if (hidden)
            window.hide();
        setQuietly("0.00000000000000000000000000000001");
        window.show();
        QApplication::processEvents();
        // Processed twice so that work posted during the first round also runs before the check.
        QApplication::processEvents();
        EXPECT_EQ(korvel::ui::test::cutText(*box), QString());
        QFont large = box->font();
        large.setPointSize(14);
        box->setFont(large);
        QApplication::processEvents();
        EXPECT_EQ(korvel::ui::test::cutText(*box), QString());
        box->setFont(QFont());
        // A style that takes more room around the text.
        box->setStyleSheet(QStringLiteral("QLineEdit { padding: 0px 12px; border: 3px solid gray; }"));
        QApplication::processEvents();
        EXPECT_EQ(korvel::ui::test::cutText(*box), QString());
        box->setStyleSheet(QString());
        setQuietly("7");
        QApplication::processEvents();
        QApplication::processEvents();
        // With the short text and the default font and style back, the width must be exactly the
        // designed 57 again.
        EXPECT_EQ(box->width(), 57);
    }
}

// A box placed by hand, with no layout: it widens to hold a long text, typed or set, and is back at the width it
// was placed with once the text is short again.
TEST(WholeTextBox, ABoxPlacedByHandWidensAndReturnsToItsPlacedWidth)
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    // The placed width 57 is also made the maximum; the box may still widen past it for a long
    // text.
    box->setGeometry(10, 10, 57, 24);
    box->setMaximumWidth(57);
    keepTextWhole(box);
    window.show();
    for (const char* text : {"100,000.00", "1", "1000000", ""}) {
        SCOPED_TRACE(text);
        box->setText(QString::fromLatin1(text));
        QApplication::processEvents();
        EXPECT_EQ(korvel::ui::test::cutText(*box), QString());
        // The width is the larger of the placed 57 and the text's needed width, so "1" and the
        // empty text keep 57; x stays 10, so the box only grows to the right.
        EXPECT_EQ(box->width(), std::max(57, widthForText(*box, box->text())));
        EXPECT_EQ(box->x(), 10);
    }
    // Typed text must stay whole as well, not only text set by code.
    QTest::keyClicks(box, QStringLiteral("123,456,789.01"));
    EXPECT_EQ(korvel::ui::test::cutText(*box), QString());
}
