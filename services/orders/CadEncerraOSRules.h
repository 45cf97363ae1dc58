#pragma once
// Closing a service order without its widgets: the payment choices, the instalments and their
// refusals, the stock check over the order's parts, the no-charge reason in the final report,
// the generators, and the closing itself (stock, order and instalments in one transaction).

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class TDatabase;

namespace CadEncerraOSRules {

using rtl::Currency;

inline const QString kAVista = QStringLiteral("À VISTA");
inline const QString kOutro = QStringLiteral("OUTRO");
inline const QString kSemCobranca = QStringLiteral("NÃO GERAR COBRANÇA");
QStringList Payments();
QStringList Reasons(); // "Motivo da não cobrança*"

// ---- Instalments -------------------------------------------------------------------------
struct TInstalment {
    int Parcela = 0;
    rtl::TDateTime Vencimento = 0;
    Currency Valor;
    QString Recebida = QStringLiteral("N");
};
// The refusal of "&Gerar Parcelas", empty when the instalments may be generated.
QString GenerateRefusal(Currency total, Currency entrada, int parcelas, rtl::TDateTime saida, rtl::TDateTime primeiro);
// With an entry the first instalment is the entry and the rest share TOTAL - entry; each part is
// cut to cents and the last takes what is left. Due dates one calendar month apart.
std::vector<TInstalment> Split(Currency total, Currency entrada, int parcelas, rtl::TDateTime primeiro);
Currency Sum(const std::vector<TInstalment>& parcelas);
QString RegenerateQuestion(); // "Parcelas já geradas. Gerar novamente?"
QString SumDiffersMessage();  // "Parcelas a receber diferente do valor final da venda!"
// An altered due date that does not read: refused, the cell focused, nothing taken.
QString InvalidDueDateMessage(int instalment);
// A due instalment is red, a received one orange (TColor); none: -1.
int InstalmentColor(const TInstalment& p, rtl::TDateTime now);

// The checks of saving: no payment, or a charge without instalments.
QString SaveRefusal(const QString& forma, int instalments);
// "Motivo discriminado*" is required for the reason "OUTRO".
QString ReasonRefusal(const QString& tipo, const QString& desc);
// The reason as the final report takes it, appended as a line.
QString ReasonLine(const QString& tipo, const QString& desc);
QString AppendReason(const QString& laudo, const QString& tipo, const QString& desc);

// ---- Stock -------------------------------------------------------------------------------
struct TPart {
    int Product = 0;
    double Quantity = 0;
};
struct TShortage {
    int Product = 0;
    QString Name;
    double Quantity = 0, Stock = 0;
};
// The parts of the order added up by product, in the order each first appears; items without a
// product are left out.
QList<TPart> PartsByProduct(const QList<TPart>& items);
// The products whose stock (as a whole number) is below what the order takes.
QList<TShortage> Shortages(TDatabase& db, const QList<TPart>& parts);
QString ShortageText(const QString& name, bool mayContinue);
struct TPrompts {
    std::function<void(const QString&)> Warn;
    std::function<bool(const QString&)> Ask;
    std::function<bool()> Authorise; // the supervisor's grant
};
// Asks for each shortage; false when the save stops. `maySellWithout`: VENDA_VENDERSEMPRODUTO
// is not 'N'.
bool ConfirmStock(const QList<TShortage>& shortages, bool maySellWithout, const TPrompts& prompts);

// ---- Numbers -----------------------------------------------------------------------------
int NextSaleNumber(TDatabase& db); // GEN_VENDA_ID
int ProvisionalNf(TDatabase& db);  // shown only: the save draws GEN_NF_ID

// ---- The closing -------------------------------------------------------------------------
// The equipment and warranty fields as the closing screen edits them; with a fleet vehicle the
// equipment columns go empty. Kilometres: the asset box of the vehicle lines of business.
struct TDetails {
    QString Aparelho, Marca, Modelo, AnoChassis, NrSerie, Acessorios;
    QString Asset; // NR_PATRIMONIO, or KILOMETRAGEM when `Kilometres`
    bool Kilometres = false;
    QString Garantia; // a whole number, empty: none
    QString UnidadeGarantia, ObsGarantia;
};
struct TClosing {
    int NrOs = 0;
    int NotaFiscal = 0; // 0: drawn here
    int User = 0;
    int Customer = 0, Department = 0;
    rtl::TDateTime Saida = 0, Pronto = 0, PrimeiroVencimento = 0;
    Currency Entrada;
    QString Cancelada = QStringLiteral("N");
    QString Forma;
    int NrParcelas = 0;
    QString MotivoTipo, MotivoDesc;
    QString Laudo; // the final report as typed (the reason is appended here)
    bool Boleto = false, BoletoEntrada = false;
    int Fleet = 0;                   // 0: none
    std::optional<TDetails> Details; // unset: the order's equipment and warranty stay as stored
    QString Description;             // the first item's DESCRICAO
    QList<TPart> Items;              // every item, in NR_OSITEM order
    std::vector<TInstalment> Instalments;
};
struct TClosed {
    int NotaFiscal = 0, Nf = 0;
    QList<int> RecCodigos;
};
// The order was closed by another station since this one showed it.
class EAlreadyClosed : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};
QString AlreadyClosedMessage(); // "Esta O.S. já foi encerrada em outra estação!"
// The stock of the parts taken out ("FECHAMENTO OS " + number), the order numbered and closed,
// and its instalments written, in one transaction under the order's lock: a failure leaves all
// three as they were and is raised. An order closed meanwhile raises EAlreadyClosed; a lock held
// through the retries raises data::ERowBusy.
TClosed Close(TDatabase& db, const TClosing& c);
QString StockLogText(int nrOs);
// The first instalment is settled at once when it is due by now.
bool SettleAtOnce(const std::vector<TInstalment>& parcelas, rtl::TDateTime now);

} // namespace CadEncerraOSRules
