#pragma once
// The daily recomputation's steps besides the day count: a stay's call lines from the exchange's
// log (written by the sale document's routines), the installation's once-a-day marker and the
// units' occupancy. Every value a parameter; each routine one transaction (nested in the
// caller's when there is one, so a row of a pass is all or nothing).

#include "consoles/browser/PesqVendaDiarias.h"
#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>

#include <optional>

class TDatabase;

namespace PesqVendaRules {

// The stay whose calls are posted: the browser row's sale, line, BO_ORCAMENTO and arrival.
struct TEstadiaLigacoes {
    int Venda = 0;
    int Item = 0;
    QString BoOrcamento;
    QDateTime Chegada;
};
struct TPostagemLigacoes {
    bool Lidas = false;    // a file was read: the earlier call lines were replaced
    bool Lancadas = false; // at least one call line was added (LigacoesLancadas)
    int Ignoradas = 0;     // lines of the file left out
};
// The whole file is read first: no file, or one that cannot be read (an Exception), leaves the
// earlier call lines as they are. Then the earlier call lines go and the stay's calls come in, in
// one transaction. `caminho` is EMPRESA_CAMINHO_CENTRAL as typed; it is mapped here.
TPostagemLigacoes PostaLigacoes(TDatabase& db, const TEstadiaLigacoes& e, const QString& caminho);

// The installation's marker taken by this station: the day's run when ATUALIZOU_DIARIA is still
// older than `hoje` (PASSOU_MEIODIA cleared with it), the after-noon run when PASSOU_MEIODIA is
// still empty for `hoje`. Only the station whose update changed the row gets true.
bool TomaDiaDiaria(TDatabase& db, const QDate& hoje);
bool TomaMeioDiaDiaria(TDatabase& db, const QDate& hoje);

// "Atualizar" of the units panel: every unit's PROD_APTO_OCUPADO set from the occupancy rule of
// the stays, in one transaction and only where it differs, so another station never reads every
// unit free while it runs. The units changed; database errors raise.
int VerificaOcupados(TDatabase& db);

} // namespace PesqVendaRules
