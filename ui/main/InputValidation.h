#pragma once
// The check run when the user leaves a numeric box: a rejected text is announced ("Input error"),
// taken back to the text the box had when the user's current edit began (when the box took the focus or was
// last accepted), and the focus goes back to the box. The check guards only the box's text; it never writes
// into the model.
#include <QString>
#include <functional>
#include <string>

#include "model/InputLimits.h"

class QLineEdit;
class QWidget;

namespace korvel::ui {

// Tests the text of box when it is left: empty, "-" and "." pass; anything that is not a number as a
// whole, a negative number or a number above limit (inclusive) is rejected with its message. A null box
// passes. The boxes' own checks take their limits from the limit table, through the overload below.
void TestInput(QLineEdit* box, double limit, const QString& label);

// Tests the text of box when it is left against the limit the limit table (model/InputLimits) gives the box (by
// its objectName) for crop (the crop the box is filled for, the fuel type for the fuel cost), with the box's own
// message. A box the table does not limit takes any number.
void TestInput(QLineEdit* box, const std::string& crop);

// Shows message ("Input error", exclamation, OK); when the user has edited box since code last set its text,
// gives it back the text it had when that edit began and forgets its undo history; then puts the focus back
// into box (when it can still take it). A box not watched through onLostFocus keeps its text.
void ShowInputError(const QString& message, QLineEdit* box);

// True once after leaving box refused its value with this message, while the box still has the focus and the text
// it was refused with: a run that refuses the same value at once (its button was pressed as the box was left) says
// nothing more. Forgets the refusal either way.
bool justRefused(const QLineEdit* box, const QString& message);

// The limit as the messages write it: the whole part grouped in threes by commas, the fractional
// digits as they are (500000 -> "500,000", 0.99 -> "0.99").
QString limitText(double limit);

// Runs handler every time box loses the focus to another control of the program (not when the
// program's window is deactivated or a popup opens), after the box has handled the focus change itself.
// Each box's leaving handler (the TestInput call with its limit and label) is attached this way; a text box
// attached this way also keeps the text its current edit began with, for ShowInputError.
void onLostFocus(QWidget* box, std::function<void()> handler);

} // namespace korvel::ui
