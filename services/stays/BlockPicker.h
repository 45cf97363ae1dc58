#pragma once
// What a screen hands to the form-number block screen ("TcadControleOSF", opened through the main
// window's registry) to use it as a picker, and what it reads back: the number and letter chosen,
// as texts, empty when nothing was chosen. The block screen reads the flag when it is shown and
// clears it.

#include <QString>

namespace BlockPicker {

struct TRequest {
    bool Picker = false;
    QString Number, Letter; // out
};
TRequest& Request();

} // namespace BlockPicker
