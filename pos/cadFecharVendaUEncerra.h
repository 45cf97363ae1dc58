#pragma once
// "FECHAR" of the checkout: the checks that write nothing, the donation and voucher questions,
// then the recording in one transaction (cadFecharVendaGrava) and what follows its commit.

#include "pos/cadFecharVendaGrava.h"

#include <functional>

class TcadFecharVendaF;

namespace cadFecharVendaEncerra {

// Runs the recording of the dialog (its Recording()).
void Encerra(TcadFecharVendaF& f);
// The recording as the dialog hands it over, for the checks and the tests.
cadFecharVendaGrava::TClosing Gather(TcadFecharVendaF& f);
// How the recording waits for a sale held elsewhere (tests shorten it).
cadFecharVendaGrava::TRetry& Retry();
// Sets Recording() and registers "TcadFecharVendaF" with the main window.
void RegisterScreens();

} // namespace cadFecharVendaEncerra
