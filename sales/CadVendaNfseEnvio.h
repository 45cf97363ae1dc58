#pragma once
// The document's service invoice between the screen and the NFS-e area: the description dialog's
// first values, the send under the company's next RPS number recorded in the sale's row, and the
// stored invoice's print.

#include "sales/CadVendaNfseRules.h"
#include "sales/SalesScreens.h"

#include <QString>
#include <QVariant>

#include <functional>

class TDatabase;

namespace CadVendaNfseEnvio {

// The dialog's values before the user changes them: the taker's kind, document and e-mail (in
// lower case) and the sale's proposed description and value.
SalesScreens::TNfseDescricao DescricaoProposta(TDatabase& db, const QVariant& sale, bool somenteServicos,
                                               const QString& descricaoFixa, const QString& ramoAtividade,
                                               const CadVendaNfse::TLeitor& tomador);

// Advances the company's RPS counter, sends the invoice under the new number and records the
// protocol and the file in the sale's row. A failed send still consumes its number (it may stand
// in the provider's RPS log) and records nothing.
using TEnvia = std::function<SalesScreens::TNfseEnviada(const CadVendaNfse::TNfse&)>;
SalesScreens::TNfseEnviada EnviaRps(TDatabase& db, int company, const QVariant& sale, CadVendaNfse::TNfse& nfse,
                                    const TEnvia& envia);

// The stored invoice's PDF through the NFS-e area's print; empty when the area prints nothing.
// With `quiet` a failed print gives an empty name as well, else its error goes on.
QString PdfDaNfse(const SalesScreens::TNfseService& s, const QString& arquivo, const CadVendaNfse::TConfigNfse& config,
                  bool quiet);

} // namespace CadVendaNfseEnvio
