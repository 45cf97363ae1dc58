#pragma once
// The receivables console's A4 receipt: the generator's fields of the selected instalments, each
// read by its key. The instalments are numbered before (ReciboRules); this only reads. No widget.

#include "finance/receivables/ReciboGerador.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

class TDatabase;

namespace ReciboA4Rules {

// The issuing company's registered name, city and line of business.
struct TEmpresa {
    QString Razao, Cidade, Ramo;
};
TEmpresa LeEmpresa(TDatabase& db, int codEmpresa);

struct TOpcoes {
    bool Fiscal = false;
    bool UmAUm = false;       // "I&mprimir Recibo 1 a 1"
    bool CobrarJuros = false; // overdue open rows add their interest
    QString Fixa;             // "Descrição fixa recibo": the whole description when not empty
    rtl::TDateTime Data = 0;  // the receipt date ("Localidade:")
    rtl::TDateTime Hoje = 0;
    int Numero = 0;
    int Cursor = 0;                // REC_CODIGO under the cursor: the document count, the cheques
    rtl::Currency ValorFiscal;     // fiscal: above 0 it is the printed value
    QString Ramo, Cidade, Empresa; // the company's line of business, city and registered name
    // "CAÇAMBAS": the municipal tax office's name and notice (installation settings); the notice
    // is left out when either is empty.
    QString Orgao, Aviso;
};

// The highest instalment of the row's document: by NR_OS for an "OS" row, else by NOTA_FISCAL,
// else by NF; `restrito` leaves remainder and excluded rows out. 1 without a document.
int MaiorParcela(TDatabase& db, int recCodigo, bool restrito);

ReciboGerador::TCampos Campos(TDatabase& db, const QList<int>& recCodigos, const TOpcoes& o);

// The settlement's A4 receipt (after its posting): from the console's "&Baixar Parcela" it
// describes the console's settled rows, from elsewhere the settled instalment alone.
struct TBaixa {
    bool DoConsole = false;
    QList<int> Linhas; // the settled rows
    rtl::TDateTime Data = 0, Hoje = 0;
    int Numero = 0;
    rtl::Currency Recebido, Troco; // "Recebido:" less "Troco:" ("Total Troco:" from elsewhere)
    rtl::Currency Receber;         // the amount due shown ("TOTAL PARCELAS: ")
    rtl::Currency Restante;        // "Restante:": a partial payment from elsewhere
    int ParcelasDocumento = 0;     // "RECEBER MANUAL": the document's count as handed over
    QString Ramo, Cidade, Empresa;
};
ReciboGerador::TCampos CamposBaixa(TDatabase& db, const TBaixa& b);

} // namespace ReciboA4Rules
