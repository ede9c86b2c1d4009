#include "ui/platform/WholeTextBox.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <algorithm>
#include <limits>
#include <utility>

namespace korvel::ui {

namespace {

constexpr int kLineEditMargin = 2; // each side, within the box's contents (as QLineEdit paints)

// Follows the box's text, and its font and style (which change what the same text needs). A text set by code
// with the box's signals blocked sends no textChanged: the box is drawn again after any change of its text and
// shown before it is drawn, so a text other than the one last measured is caught there, before it is seen (the box
// shown) or at its first drawing (the least width then follows at once, and the layout draws the box again).
class TextWidthFollower : public QObject {
public:
    TextWidthFollower(QLineEdit* box, QString designed)
        : QObject(box), box_(box), designed_(std::move(designed)), designedMaximum_(box->maximumWidth())
    {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &TextWidthFollower::follow);
        follow();
    }

    void follow()
    {
        followed_ = box_->displayText();
        const int least = std::max(widthForText(*box_, box_->displayText()), widthForText(*box_, designed_));
        const int greatest = std::max(designedMaximum_, least);
        // Each bound resizes a box that no layout places only within the other: a box that grows takes its
        // greater greatest width first, one that shrinks its smaller least width.
        if (least > box_->minimumWidth()) {
            box_->setMaximumWidth(greatest);
            box_->setMinimumWidth(least);
        } else {
            box_->setMinimumWidth(least);
            box_->setMaximumWidth(greatest);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != box_)
            return false;
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Polish:
        case QEvent::Show: follow(); break;
        case QEvent::Paint:
            // Not while the box is drawn: its size changes once the drawing is done.
            if (box_->displayText() != followed_)
                QMetaObject::invokeMethod(this, &TextWidthFollower::follow, Qt::QueuedConnection);
            break;
        default: break;
        }
        return false;
    }

private:
    QLineEdit* box_;
    QString designed_;
    int designedMaximum_;
    QString followed_; // the text the least width was last measured for
};

// Follows a list's font and style: its least width holds its longest entry in its edit field.
class EntriesWidthFollower : public QObject {
public:
    EntriesWidthFollower(QComboBox* list, QStringList more)
        : QObject(list), list_(list), more_(std::move(more)), designedMinimum_(list->minimumWidth()),
          designedMaximum_(list->maximumWidth())
    {
        list->installEventFilter(this);
        follow();
    }

    void follow()
    {
        if (!list_->lineEdit())
            return;
        int needed = 0;
        for (int i = 0; i < list_->count(); ++i)
            needed = std::max(needed, widthForText(*list_->lineEdit(), list_->itemText(i)));
        for (const QString& text : more_)
            needed = std::max(needed, widthForText(*list_->lineEdit(), text));
        // What the list draws around its edit field (its frame and its arrow), at its designed width.
        QStyleOptionComboBox option;
        option.initFrom(list_);
        option.editable = true;
        option.frame = list_->hasFrame();
        option.rect = QRect(0, 0, std::max(designedMinimum_, 1), list_->height());
        const int field =
            list_->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list_).width();
        const int least = std::max(designedMinimum_, needed + option.rect.width() - field);
        list_->setMaximumWidth(std::max(designedMaximum_, least));
        list_->setMinimumWidth(least);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == list_ && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
                                 event->type() == QEvent::Polish))
            follow();
        return false;
    }

private:
    QComboBox* list_;
    QStringList more_;
    int designedMinimum_;
    int designedMaximum_;
};

// Follows a window's layout: the width its contents need (never below the designed one); and once it is laid out
// at that width, a wrapped label short of the lines it takes there makes the window taller by what it lacks.
class LayoutSizeFollower : public QObject {
public:
    LayoutSizeFollower(QWidget* window, int designedWidth) : QObject(window), window_(window), designed_(designedWidth)
    {
        window->installEventFilter(this);
        follow();
    }

    void follow()
    {
        lastLacking_ = std::numeric_limits<int>::max();
        if (const QLayout* layout = window_->layout())
            window_->setFixedWidth(std::max(designed_, layout->totalMinimumSize().width()));
    }

    void growToLabels()
    {
        if (!window_->isVisible())
            return;
        int lacking = 0;
        for (const QLabel* label : window_->findChildren<QLabel*>())
            if (label->wordWrap() && label->isVisibleTo(window_))
                lacking += std::max(0, label->heightForWidth(label->width()) - label->height());
        // Once only for what a layout does not give its labels (it would grow for ever).
        if (lacking == 0 || lacking >= lastLacking_) {
            lastLacking_ = lacking;
            return;
        }
        lastLacking_ = lacking;
        // At the least what its labels lack, and what its layout needs at its width.
        const int height =
            std::max(window_->height() + lacking,
                     window_->layout() ? window_->layout()->totalMinimumHeightForWidth(window_->width()) : 0);
        window_->setMinimumHeight(height);
        window_->resize(window_->width(), height);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Polish:
        case QEvent::LayoutRequest: follow(); break;
        case QEvent::Show:
        case QEvent::Resize:
            // Once the layout has placed the labels at the window's new size.
            QMetaObject::invokeMethod(this, &LayoutSizeFollower::growToLabels, Qt::QueuedConnection);
            break;
        default: break;
        }
        return false;
    }

private:
    QWidget* window_;
    int designed_;
    int lastLacking_ = std::numeric_limits<int>::max();
};

} // namespace

int widthForText(const QLineEdit& box, const QString& text)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QMargins margins = box.textMargins() + box.contentsMargins();
    // The text and the cursor after it, within the margins.
    const int inner =
        box.fontMetrics().horizontalAdvance(text) + 1 + 2 * kLineEditMargin + margins.left() + margins.right();
    const QSize outer =
        box.style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, box.fontMetrics().height()), &box);
    // The frame on both sides, at the least what the style's contents rectangle leaves out.
    option.rect = QRect(0, 0, outer.width(), outer.height());
    const int frame = outer.width() - box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box).width();
    return std::max(outer.width(), inner + frame);
}

void keepTextWhole(QLineEdit* box, const QString& designed)
{
    new TextWidthFollower(box, designed);
}

void keepEntriesWhole(QComboBox* list, const QStringList& more)
{
    new EntriesWidthFollower(list, more);
}

void keepLayoutWhole(QWidget* window, int designedWidth)
{
    new LayoutSizeFollower(window, designedWidth);
}

} // namespace korvel::ui
