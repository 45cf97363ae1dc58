#pragma once
// The parts of the receivables console that hook themselves into it as it is built: the boleto,
// remittance and collection entries and pages, the row hint and the settlement. The console knows
// them only by these calls; each part includes the console and defines its own, so that the
// console includes none of them.

class TcadConsultaReceberF;

namespace cadBoletoU {
// Hooks the console's "Boleto" entries to the boleto actions.
void HookConsole(TcadConsultaReceberF& console);
} // namespace cadBoletoU

namespace cadRemessaBoletoU {
class TPagina;
// Lays the remittance page out in the console and wires its menu entries and buttons.
TPagina& HookConsole(TcadConsultaReceberF& console);
// The page brought up to date after a change to the boletos; nothing before HookConsole.
void AtualizarPagina(TcadConsultaReceberF& console);
} // namespace cadRemessaBoletoU

namespace cadCobrancaU {
class THistorico;
// The collection history's entries and panel.
THistorico& HookConsole(TcadConsultaReceberF& console);
} // namespace cadCobrancaU

namespace cadConsultaReceberDica {
class TDica;
// Creates the hint of the console and follows the mouse over its grid.
TDica& HookConsole(TcadConsultaReceberF& console);
} // namespace cadConsultaReceberDica

namespace cadBaixaReceberU {
// "&Baixar Parcela" of the console: hands its selection over and opens the settlement.
void SettleFromConsole(TcadConsultaReceberF& console);
} // namespace cadBaixaReceberU
