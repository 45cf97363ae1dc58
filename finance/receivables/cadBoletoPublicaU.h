#pragma once
// The receivables console's boleto publishing: "Boleto" > "Boleto p/ Administrador" > "Enviar
// (Atualizar)" and "Remover", the publishing step of the boleto undo, and the "Boletos ADM"
// button with its listings "Não Upados" and "Status Recebimento  Inválido". Shown only for the
// company whose trade name the installation setting "BoletoAdmEmpresa" names. The site is the
// publishing database of $MIRAV_HOME/mirav.ini [BoletosAdm] with the FTP account of [BoletoSite];
// the writes are BoletoPublica's.

#include "finance/receivables/BoletoPublica.h"

#include <QList>
#include <QString>
#include <QStringList>

class TPopupMenu;
class TcadConsultaReceberF;

namespace cadBoletoPublicaU {

// The company's trade name is the one the installation names.
bool Habilitado();

void RegisterScreen();
// Wires the submenu and the "Boletos ADM" button of the console and shows them when enabled.
void HookConsole(TcadConsultaReceberF& console);

void Enviar(TcadConsultaReceberF& console);
void Remover(TcadConsultaReceberF& console);

// The publishing step of the boleto undo: takes off the site every published instalment of the
// rows' boletos. Returns the rows whose boleto may be undone: those with nothing published and
// those whose publication is gone; a row whose file could not be deleted stays published and is
// not undone; what failed is shown. Does nothing (returns every row) when publishing is not
// enabled.
QList<int> RemoverPublicados(const QList<int>& recCodigos);

// The "Boletos ADM" button's menu ("Não Upados", "Status Recebimento  Inválido"), nullptr
// before HookConsole.
TPopupMenu* MenuBoletosAdm(TcadConsultaReceberF& console);

} // namespace cadBoletoPublicaU
