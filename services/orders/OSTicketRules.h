#pragma once
// The 40-column line rules of an order's receipt-printer tickets (the margin, centred texts, the
// dash line, the order number and the customer's address over two lines) and the two tickets
// themselves: the opening ticket and the payment receipt, composed from values read before.

#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class TDatabase;

namespace OSTicketRules {

inline constexpr int kWidth = 40;
// ECF_MARGEM_ESQ + 1 blanks; none when the setting is negative.
QString Margin(int margemEsq);
// Cut to 40 characters, trimmed, and indented by round((40 - length) / 2), ties to even.
QString Centred(const QString& text);
QString DashLine();
// NR_OS padded with zeros to four characters ("0007"; longer numbers as they are).
QString OrderNumber(int nrOs);
// "ENDEREÇO: " + the first 30 characters; characters 31 to 60 go on a second line, indented by
// ten blanks, only when they are more than three once trimmed.
QStringList AddressLines(const QString& address);

// The station's receipt settings (CAD_ECF).
struct TStation {
    QString Printer; // ECF_IMPRESSORA_NFCE
    int MargemEsq = 0, LinhasSaltar = 0;
    bool DrawerOnFiscalPrinter = false; // ECF_GAVETAFISCAL 'S'
};

// The company row's part the tickets print.
struct TCompany {
    QString Fantasia, Telefone, Endereco, Nr, Bairro, Ramo; // Ramo: EMPRESA_RAMOATIVIDADE
};

// The order and its customer as the console's row holds them.
struct TOrder {
    int NrOs = 0;
    rtl::Currency Total{};
    QString Nome, TipoCliente, CpfCnpj, Celular, TelefoneResidencial, RgIe;
    QString EnderecoResidencial, NrResidencial, BairroNome, BairroResidencial;
    QString Aparelho, Modelo, AnoChassis, Marca, NrSerie;
    std::optional<QString> Acessorios, Defeito, Observacoes; // none: the column is null
};

struct TTicket {
    TStation Station;
    TCompany Company;
    TOrder Order;
    QDateTime Now;
    QString User;       // the logged-in user's name
    QString WebAddress; // the installation's receipt address
    QString Logo;       // the picture file printed at the top (empty: none)
};

// The customer's address as one text: street, number, the neighbourhood row's name or else the
// typed neighbourhood, joined by ", ".
QString CustomerAddress(const TOrder& o);

// The opening ticket: logo, company, number, customer, equipment, the wrapped texts, the two
// signatures and the feed lines. False when the logo file cannot be loaded (nothing composed).
bool OpeningTicket(const TTicket& t, print::TReceipt& out);

// What was paid on the order's instalments, change taken off.
struct TPaymentSums {
    rtl::Currency Dinheiro{}, Cartao{}, Cheque{}, Deposito{}, Boleto{}, CredCli{}, ContraVale{}, Aparelho{};
    rtl::Currency Juros{}, Desconto{};
    rtl::Currency Paid() const;
};
// The sums of the RECEBER rows of the order's sale number (all zero when there are none).
TPaymentSums ReadPaymentSums(TDatabase& db, int notaFiscal);

// The payment receipt, accents stripped.
print::TReceipt PaymentReceipt(const TTicket& t, const TPaymentSums& sums);

// The logo of the opening ticket: "corvel.bmp", else "cupom.bmp", of the images folder (mapped
// into the data root); the second name when neither exists, so that its loading fails.
QString LogoFile();

} // namespace OSTicketRules
