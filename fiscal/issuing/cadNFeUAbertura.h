#pragma once
// The manager's opening modes as its callers set them, and the company chooser it shows when
// generating with several companies (replaceable by tests).

#include "fiscal/issuing/cadNFeAberturaRules.h"

#include <functional>

class TcadNFeF;

namespace cadNFeAbertura {

// Gives a new manager the fields of the opening mode.
void Apply(TcadNFeF& manager, const TAbertura& abertura);
// The chosen COD_EMPRESA, 0 when the chooser is closed without a choice.
std::function<int()>& CompanyChooser();

} // namespace cadNFeAbertura
