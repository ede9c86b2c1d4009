/*
 * Builds one crop row: a tick box named for the crop, price and maximum-yield boxes with unit
 * captions, a "Costs/Returns" button and a framed background, all placed in twips. Ticking the box
 * enables the other controls and shows the background. Typing writes the parsed values into the
 * row's crop, which crop() creates empty on first use. Placement works by columns: leastColumns
 * measures what the contents need, placeColumns moves the controls and widens the row, and
 * followContents runs both and then emits roomChanged whenever a box resizes, a caption changes or
 * the font or style changes. carryOver restores earlier entries with the boxes' signals blocked
 * and then reapplies the tick.
 */
#include "ui/main/CropRow.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <optional>

#include "model/Numbers.h"
#include "ui/main/BoxTexts.h"
#include "ui/main/InputValidation.h"
#include "ui/platform/Twips.h"
#include "ui/platform/WholeTextBox.h"

namespace korvel::ui {

namespace {

// Fill behind a ticked tick box; it matches the #F3F3F3 of the background frame's style sheet, so
// a ticked row reads as one shaded band.
const QColor kShaded(0xF3, 0xF3, 0xF3);

// The designed row, in twips.
constexpr int kRowWidth = 9510;
// The frame stops kRowWidth - kBackgroundWidth = 105 twips short of the row's right edge;
// placeColumns keeps that same shortfall when the row widens.
constexpr int kBackgroundWidth = 9405;
constexpr int kTickLeft = 105;
constexpr int kTickWidth = 1695;
constexpr int kTickTop = 150;
constexpr int kTickHeight = 255;
constexpr int kPriceLeft = 1815;
constexpr int kPriceUnitsWidth = 1245;
constexpr int kYieldLeft = 4365;
constexpr int kYieldUnitsWidth = 975;
constexpr int kButtonLeft = 7935;
constexpr int kButtonWidth = 1380;
// 7935 + 1380 = 9315, so the designed row leaves kRowWidth - kButtonRight = 195 twips after the
// button; placeColumns keeps this room after a button that has moved.
constexpr int kButtonRight = kButtonLeft + kButtonWidth;
const QColor kWhite(0xFF, 0xFF, 0xFF);

// Converts a designed twips rectangle to pixels through twips(), so every control scales with the
// screen the same way.
void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

// Colours the Window role and turns on auto-fill; without auto-fill a child widget would not paint
// the palette colour at all.
void setBackground(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace

CropRow::CropRow(QWidget* parent) : QWidget(parent)
{
    // The height stays at 510 twips; only the width grows, and only in placeColumns.
    resize(twips(kRowWidth), twips(510));

    // The frame stays hidden until the row is ticked; applyTick shows and hides it.
    background = new QFrame(this);
    background->setObjectName(QStringLiteral("background"));
    background->setStyleSheet(
        QStringLiteral("QFrame#background { background-color: #F3F3F3; border: 1px solid #404040; }"));
    place(background, 0, 45, kBackgroundWidth, 450);
    background->hide();

    chkCrop = new QCheckBox(this);
    chkCrop->setObjectName(QStringLiteral("chkCrop"));
    place(chkCrop, kTickLeft, kTickTop, kTickWidth, kTickHeight);
    // A button fills its background from the button colour; the tick box shows the row's own colour instead.
    chkCrop->setBackgroundRole(QPalette::Window);
    setBackground(chkCrop, kWhite);

    txtPrice = new QLineEdit(this);
    txtPrice->setObjectName(QStringLiteral("txtPrice"));
    place(txtPrice, kPriceLeft, 90, 855, 360);

    lblPriceUnits = new QLabel(this);
    lblPriceUnits->setObjectName(QStringLiteral("lblPriceUnits"));
    place(lblPriceUnits, 2775, 120, kPriceUnitsWidth, 240);

    txtMaxYield = new QLineEdit(this);
    txtMaxYield->setObjectName(QStringLiteral("txtMaxYield"));
    place(txtMaxYield, kYieldLeft, 90, 855, 360);

    lblYieldUnits = new QLabel(this);
    lblYieldUnits->setObjectName(QStringLiteral("lblYieldUnits"));
    place(lblYieldUnits, 5325, 120, kYieldUnitsWidth, 240);

    cmdInputCosts = new QPushButton(QStringLiteral("Costs/Returns"), this);
    cmdInputCosts->setObjectName(QStringLiteral("cmdInputCosts"));
    place(cmdInputCosts, kButtonLeft, 105, kButtonWidth, 330);
    cmdInputCosts->setStyleSheet(
        QStringLiteral("QPushButton#cmdInputCosts { background-color: #F3F3F3; border: 1px solid #808080; }"
                       " QPushButton#cmdInputCosts:disabled { color: #A0A0A0; }"));

    // Every control except the tick box starts disabled; applyTick enables them when the row is
    // ticked.
    for (QWidget* w :
         {static_cast<QWidget*>(txtPrice), static_cast<QWidget*>(lblPriceUnits), static_cast<QWidget*>(txtMaxYield),
          static_cast<QWidget*>(lblYieldUnits), static_cast<QWidget*>(cmdInputCosts)})
        w->setEnabled(false);

    // A price or yield wider than its box widens the box to the right, below its heading still, and the units
    // beside it move along. The room up to the next column holds the widest a crop usually takes; a value wider
    // still moves the next columns right (see Columns), so that no control lies over another.
    for (QLineEdit* box : {txtPrice, txtMaxYield}) {
        box->setMaximumWidth(box->width());
        keepTextWhole(box);
        // The row watches the boxes' Resize events, so a box that grows to show a long value moves
        // the later columns (see eventFilter).
        box->installEventFilter(this);
    }
    // The first placement has no floor, so every column sits at its designed left unless the
    // contents already need more room.
    placeColumns(leastColumns());

    connect(chkCrop, &QCheckBox::toggled, this, [this] { applyTick(); });
    // Each edit is stored in the crop as it is typed, including text set from code such as
    // setPrice or refresh, because these signals are not blocked there.
    connect(txtPrice, &QLineEdit::textChanged, this, [this] { storePrice(); });
    connect(txtMaxYield, &QLineEdit::textChanged, this, [this] { storeMaxYield(); });
    connect(cmdInputCosts, &QPushButton::clicked, this, [this] { openInputCosts(); });
    // Validation runs only when focus leaves a box, using the crop's type, so partly typed values
    // are not flagged while typing.
    onLostFocus(txtPrice, [this] { checkPrice(); });
    onLostFocus(txtMaxYield, [this] { checkMaxYield(); });
}

int CropRow::designedWidth()
{
    // The designed width in pixels; placeColumns never makes the row narrower than this.
    return twips(kRowWidth);
}

// Only a resize of the price or yield box triggers relayout. The event is still passed to the base
// class, so the box itself handles it as usual.
bool CropRow::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == txtPrice || watched == txtMaxYield) && event->type() == QEvent::Resize)
        followContents();
    return QWidget::eventFilter(watched, event);
}

void CropRow::changeEvent(QEvent* event)
{
    // The captions' new sizes are known once every control has its new font or style.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        QMetaObject::invokeMethod(this, &CropRow::followContents, Qt::QueuedConnection);
    QWidget::changeEvent(event);
}

namespace {

constexpr int kGap = 105;    // twips between a box and its units, and between the units and the next column
constexpr int kTickGap = 15; // twips between the tick box and the price

// The caption's text width in its own font, without the label's margins; this is what leastColumns
// and placeUnits reserve.
int textWidth(const QLabel& label)
{
    return label.fontMetrics().horizontalAdvance(label.text());
}

// At least the designed width; wider when the box's size hint needs more room, for example for a
// long crop name or a large font.
int tickWidth(const QCheckBox& tick)
{
    return std::max(twips(kTickWidth), tick.sizeHint().width());
}

int buttonWidth(const QPushButton& button)
{
    return std::max(twips(kButtonWidth), button.sizeHint().width());
}

} // namespace

CropRow::Columns CropRow::leastColumns(const Columns& atLeast) const
{
    const int gap = twips(kGap);
    Columns least;
    // For example, with the designed tick box, 105 + 1695 + 15 = 1815 twips, which equals
    // kPriceLeft, so the price column stays put; a longer name pushes it right.
    least.price = std::max({atLeast.price, twips(kPriceLeft), chkCrop->x() + tickWidth(*chkCrop) + twips(kTickGap)});
    least.yield = std::max(
        {atLeast.yield, twips(kYieldLeft), least.price + txtPrice->width() + gap + textWidth(*lblPriceUnits) + gap});
    least.button = std::max({atLeast.button, twips(kButtonLeft),
                             least.yield + txtMaxYield->width() + gap + textWidth(*lblYieldUnits) + gap});
    return least;
}

CropRow::Columns CropRow::columns() const
{
    // The lefts the controls have now, read back from them, so a caller can combine several rows'
    // columns into one set that lines them up.
    return {txtPrice->x(), txtMaxYield->x(), cmdInputCosts->x()};
}

void CropRow::placeColumns(const Columns& columns)
{
    const int gap = twips(kGap);
    // The tick box as tall as its font needs (a large font's descenders), centred where it was designed.
    const int tickHeight = std::max(twips(kTickHeight), chkCrop->fontMetrics().height());
    // The tick box reaches to kTickGap before the price column, so a moved column gives a long
    // name all the room. Its top moves up by half the extra height: a 315-twip font in the
    // 255-twip box gives 150 + (255 - 315) / 2 = 120.
    chkCrop->setGeometry(chkCrop->x(), twips(kTickTop) + (twips(kTickHeight) - tickHeight) / 2,
                         columns.price - twips(kTickGap) - chkCrop->x(), tickHeight);
    // Units right of their box, with their designed width where that stays clear of the next column.
    const auto placeUnits = [&](QLabel* units, const QLineEdit* box, int unitsWidth, int nextLeft) {
        // QRect::right() is left + width - 1, hence the + 1; the caption starts one gap after the
        // box's last pixel.
        units->move(box->geometry().right() + 1 + gap, units->y());
        // The designed width, cut to end one gap before the next column, but never narrower than
        // the caption's text, so a caption never appears cut off.
        units->resize(std::max(textWidth(*units), std::min(twips(unitsWidth), nextLeft - gap - units->x())),
                      units->height());
    };
    txtPrice->move(columns.price, txtPrice->y());
    txtMaxYield->move(columns.yield, txtMaxYield->y());
    placeUnits(lblPriceUnits, txtPrice, kPriceUnitsWidth, columns.yield);
    placeUnits(lblYieldUnits, txtMaxYield, kYieldUnitsWidth, columns.button);
    // The button is given its needed width at the new column; its height and top stay as designed.
    cmdInputCosts->setGeometry(columns.button, cmdInputCosts->y(), buttonWidth(*cmdInputCosts),
                               cmdInputCosts->height());
    // The row holds its last control with the designed room after it.
    const int width =
        std::max(twips(kRowWidth), cmdInputCosts->geometry().right() + 1 + twips(kRowWidth - kButtonRight));
    // The frame follows the row's width, keeping its designed 105-twip shortfall.
    background->resize(width - twips(kRowWidth - kBackgroundWidth), background->height());
    resize(width, height());
}

void CropRow::followContents()
{
    // There is no floor here, so a row whose contents shrank (a narrower box, a smaller font) also
    // moves its columns back toward the designed lefts.
    placeColumns(leastColumns());
    emit roomChanged();
}

QList<QWidget*> CropRow::controlsInReadingOrder() const
{
    return {chkCrop, txtPrice, txtMaxYield, cmdInputCosts};
}

// Returns a reference to the member, which stays valid until setCrop replaces the crop.
const std::shared_ptr<korvel::Crop>& CropRow::crop()
{
    if (!crop_)
        crop_ = std::make_shared<korvel::Crop>();
    return crop_;
}

void CropRow::setCrop(std::shared_ptr<korvel::Crop> crop)
{
    // The boxes are not rewritten here; refresh shows the new crop's values.
    crop_ = std::move(crop);
}

void CropRow::loadInfo(const QString& cropType, const QString& priceUnits, const QString&, const QString& yieldUnits)
{
    chkCrop->setText(cropType);
    // For "Fallow" the price caption is emptied and both boxes are disabled.
    if (cropType != QLatin1String("Fallow")) {
        lblPriceUnits->setText(priceUnits);
    } else {
        lblPriceUnits->setText(QString());
        txtPrice->setEnabled(false);
        txtMaxYield->setEnabled(false);
    }
    lblYieldUnits->setText(yieldUnits);
    // Captions have changed width, so the columns are worked out again.
    followContents();
}

bool CropRow::isActive() const
{
    return chkCrop->isChecked();
}

double CropRow::getPrice() const
{
    const std::string text = txtPrice->text().toStdString();
    // A full parse is tried first, so a grouped value such as "1,250.00" is read whole; only when
    // that fails does the leading number apply.
    if (const auto value = num::parseNumeric(text))
        return *value;
    return num::leadingNumberOrZero(text);
}

void CropRow::setPrice(double newPrice)
{
    // Because textChanged is not blocked, storePrice writes the parsed text back into the crop.
    txtPrice->setText(QString::fromStdString(num::plainText(newPrice)));
}

void CropRow::setMaxYield(double newYield)
{
    txtMaxYield->setText(QString::fromStdString(num::plainText(newYield)));
}

double CropRow::getMaxYield() const
{
    return BoxTexts::value(txtMaxYield->text());
}

QString CropRow::GetCrop() const
{
    return chkCrop->text();
}

void CropRow::setDefault(double price, double maxYield)
{
    // The price is shown with two decimals and the yield plainly; both texts reach the crop
    // through the change handlers.
    txtPrice->setText(QString::fromStdString(num::formatPattern(price, "#0.00")));
    txtMaxYield->setText(QString::fromStdString(num::plainText(maxYield)));
}

void CropRow::applyTick()
{
    const bool ticked = chkCrop->isChecked();
    // The tick box takes the shaded fill so it blends into the visible frame; unticked, it returns
    // to white.
    setBackground(chkCrop, ticked ? kShaded : kWhite);
    background->setVisible(ticked);
    for (QWidget* w :
         {static_cast<QWidget*>(txtPrice), static_cast<QWidget*>(lblPriceUnits), static_cast<QWidget*>(txtMaxYield),
          static_cast<QWidget*>(lblYieldUnits), static_cast<QWidget*>(cmdInputCosts)})
        w->setEnabled(ticked);
    chkCrop->setEnabled(true);
}

void CropRow::openInputCosts()
{
    // crop() is used rather than crop_, so the pane always receives a crop, even an empty one.
    emit inputCostsRequested(crop());
}

void CropRow::refresh()
{
    try {
        // A price with more than cents shows all its digits, so that the box gives the crop back its price.
        const double price = crop()->price;
        std::string text = num::formatPattern(price, "#,##0.00");
        const std::optional<double> shown = num::parseNumeric(text);
        // The grouped two-decimal text is kept only when it parses back to exactly the price. For
        // example, 2.5 gives "2.50", which reads back as 2.5 and is kept, while 2.125 gives a
        // two-decimal text that cannot equal 2.125, so every digit is shown. The signbit test
        // separates -0.0 from 0.0, because the two compare equal.
        if (!shown || *shown != price || std::signbit(*shown) != std::signbit(price))
            text = num::plainTextExact(price);
        txtPrice->setText(QString::fromStdString(text));
        txtMaxYield->setText(QString::fromStdString(num::plainTextExact(crop()->maxYield)));
    } catch (const std::exception&) {
        // A value that is not a finite number is not shown; the box keeps its text.
    }
}

CropRow::Entries CropRow::entries()
{
    // Calling crop() here means a row with no crop gets an empty one, so the entries always name a
    // crop object.
    return {crop(), isActive(), txtPrice->text(), txtMaxYield->text()};
}

void CropRow::carryOver(const Entries* before)
{
    {
        // The blockers keep storePrice and storeMaxYield from writing the restored texts into the
        // crop; the values are copied from the old crop below.
        const QSignalBlocker quietPrice(txtPrice);
        const QSignalBlocker quietYield(txtMaxYield);
        txtPrice->setText(before ? before->price : QString());
        txtMaxYield->setText(before ? before->maxYield : QString());
    }
    // The copy is made only for a different crop object; a row that still holds the same crop
    // already has these values.
    if (before && before->crop && before->crop != crop()) {
        const korvel::Crop& old = *before->crop;
        korvel::Crop& now = *crop();
        now.price = old.price;
        now.maxYield = old.maxYield;
        now.inputCost = old.inputCost;
        now.inputCosts = old.inputCosts;
    }
    // setChecked emits toggled only when the state changes, so applyTick is called next explicitly
    // to keep the shading and enabled states in step either way.
    chkCrop->setChecked(before && before->ticked);
    applyTick();
}

void CropRow::storePrice()
{
    // Text that does not parse leaves the crop's previous price in place.
    if (const auto value = num::parseNumeric(txtPrice->text().toStdString()))
        crop()->price = *value;
}

void CropRow::storeMaxYield()
{
    // The yield is always overwritten, with 0 when the text has no leading number.
    crop()->maxYield = BoxTexts::value(txtMaxYield->text());
}

void CropRow::checkPrice()
{
    TestInput(txtPrice, crop()->cropType);
}

void CropRow::checkMaxYield()
{
    TestInput(txtMaxYield, crop()->cropType);
}

} // namespace korvel::ui
