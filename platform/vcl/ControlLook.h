#pragma once
// Looks of a window's controls computed away from the widgets (a plan of captions, colours,
// bounds, visibility, enabled state, texts and ticks by control name), set on the controls in one place.

#include "platform/vcl/Graphics.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;
class TControl;

namespace vcl {

// A control by its name and what a plan sets on it; what is unset stays as it is. The caption
// goes first and bounds set whole go through one call, so that a label still grows to its caption.
// Every member has its default, so that a look is written with what it sets alone.
struct TControlLook {
    QString Name;
    std::optional<bool> Visible = {}, Enabled = {};
    std::optional<int> Left = {}, Top = {}, Width = {}, Height = {};
    std::optional<QString> Caption = {}; // for a control whose class has one in form files
    std::optional<TColor> Color = {}, FontColor = {};
    std::optional<QString> Text = {}; // likewise: an edit's text, set after the caption
    std::optional<bool> Checked = {}; // likewise: a check box's tick, set before the enabled state
};

// Sets each look, in order, on the control of that name that belongs to `window` itself (a dialog
// open over it may have one of the same name). A name without such a control, or a caption, text
// or tick for a control without one, is a fault of the plan: std::logic_error, naming it.
void ApplyLooks(QWidget& window, const QList<TControlLook>& looks);
// The look set on `control` itself, as ApplyLooks sets it on the control it finds; the look's
// name is not read.
void ApplyLook(TControl& control, const TControlLook& look);

} // namespace vcl
