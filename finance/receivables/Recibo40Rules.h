#pragma once
// The 40-column receipts of a station with a receipt printer: the margin, the centring and the
// feed every one of them shares, the question after a settlement, and the console receipt of the
// selected instalments. No widget: the screens fill the data and print the receipt.

#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

namespace Recibo40Rules {

// The station's row (CAD_ECF).
struct TEstacao {
    int MargemEsq = 0;    // ECF_MARGEM_ESQ: every line starts with it + 1 blanks
    int LinhasSaltar = 0; // ECF_LINHAS_SALTAR
};

// The company row (EMPRESA).
struct TEmpresa {
    QString Fantasia, Telefone, Ramo;
};

QString Margin(const TEstacao& e);
// The end of every receipt: LinhasSaltar + 1 lines of the margin and a blank (none when negative),
// then the margin and "." when LinhasSaltar is above 0.
void AddFeed(print::TReceipt& r, const TEstacao& e);
// The warranty block of a phone shop (line of business "CELULAR") between the receipt's
// separators; `fechar` closes it with one more.
void AddCelular(print::TReceipt& r, const QString& margin, const TEmpresa& e, const QString& separador, bool fechar);
// The signature block: separator, four blank lines, "ASS:", the operator, the vendor line.
void AddAssinatura(print::TReceipt& r, const QString& margin, const QString& separador, const QString& usuario,
                   const QString& vendedor);

// The settlement offers its receipt when EMPRESA_RECIBOVENDA is 'S' or the origin is "OS", never
// for the line of business "HOTEL".
bool OffersSettlementReceipt(const QString& reciboVenda, const QString& origem, const QString& ramo);

// A selected instalment of the console receipt.
struct TParcela {
    rtl::TDateTime DtVenda = 0;
    QString Nf, NomeRazao;
    int Parcela = 0;
    rtl::Currency Divida, Juros;                          // VL_DIVIDA, VL_JUROS
    rtl::Currency Dinheiro, Banco, CartaoCredito, Cheque; // VL_REC_*
    rtl::Currency TrocoDinheiro, TrocoCheque, TrocoBanco, TrocoCredito;
};

struct TConsole {
    bool Fiscal = false;
    int Numero = 0;            // the number the rows carry, else the series' next
    rtl::TDateTime Data = 0;   // the receipt date entered
    rtl::TDateTime Agora = 0;  // its time of day is printed
    bool CobrarJuros = false;  // "Deseja cobrar os juros?" confirmed
    bool CursorAberta = false; // the instalment under the cursor is open
    QList<TParcela> Linhas;
    QString Usuario;  // the logged user's name
    QString Vendedor; // the vendor line
};

// The console receipt (normal or fiscal), accents stripped, ready for PrintReceipt ("RECIBO").
print::TReceipt ConsoleReceipt(const TEmpresa& empresa, const TEstacao& estacao, const TConsole& c);

// The one-by-one receipt of an instalment: no number, accents kept, today's date.
struct TUmAUm {
    rtl::TDateTime Agora = 0;
    int NrOs = 0; // the instalment's NR_OS (0: none, then its NF)
    QString Nf, NomeRazao;
    bool Aberta = false; // BO_RECEBIDA 'N': what the customer will pay
    rtl::Currency Divida, Dinheiro, Banco, CartaoCredito, Cheque;
    QString Usuario, Vendedor; // the vendor's name
};
print::TReceipt OneByOneReceipt(const TEmpresa& empresa, const TEstacao& estacao, const TUmAUm& u);

} // namespace Recibo40Rules
