#pragma once
// The bank's boleto return of an account: the status of each returned boleto, the settlement of
// the paid instalments, their bank credit and the report. Widget-free; the console's "Remessa
// Boleto" page calls it.

#include "banking/RvdBoleto.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDatabase;

namespace BoletoRetorno {

// One detail of the return file, as the bank layout read it.
struct TTitulo {
    QString NossoNumero; // as the bank returned it
    QString Tipo;        // the occurrence type's generic description
    QString Descricao;   // the layout's text for it
    rtl::TDateTime DataOcorrencia = 0, DataCredito = 0;
    // ValorPago: the amount received when the layout reports no amount paid
    rtl::Currency ValorDocumento, ValorPago, ValorRecebido, ValorMoraJuros;
};
QList<TTitulo> FromComponent(const rvd::TRvdBoleto& boleto);

// The seven occurrence types that settle instalments.
bool IsSettlement(const QString& tipo);
// BOLETO_STATUS for a description: after an en dash, the text from its second character on.
QString StatusText(const QString& descricao);

struct TAmbiente {
    int Usuario = 0;
    QString Ramo; // the company's line of business: "CAÇAMBAS" also looks boletos up by the negated number
    int Ecf = 0;  // the station's fiscal printer, 0 for none
    // tests: runs before the bank posting of the title with this index (0-based)
    std::function<void(int)> AntesDoLancamento;
};

struct TResultado {
    QStringList Relatorio;
    int Liquidados = 0; // titles that settled at least one instalment
};

// Processes every title in one transaction: statuses, settlements and postings. A re-import of
// the same file (same recorded name) settles the same instalments again with the same amounts
// and rewrites their credit in place; an instalment settled otherwise or excluded is never
// settled and is reported "PARCELA JÁ RECEBIDA". Any error rolls the whole file back.
TResultado Import(TDatabase& db, int codContasEmpresa, const QString& nomeRegistrado, const QList<TTitulo>& titulos,
                  const TAmbiente& amb);

// After a successful import: the report saved as "RETORNO.TXT" in `pastaDados` (returned) and
// the return file renamed to end in ".bak" in place of its last four characters.
QString Finish(const QString& arquivoRetorno, const TResultado& r, const QString& pastaDados);

// The whole return of a file for the account: the issuer and layout from the account, the
// bank's reading of the file, Import and, when it succeeded, Finish. On any error nothing of the
// file is kept, no report is written and the file keeps its name.
TResultado ImportFile(TDatabase& db, rvd::TRvdBoleto& boleto, const QString& arquivo, int codContasEmpresa,
                      const QString& pastaDados, const TAmbiente& amb);

} // namespace BoletoRetorno
