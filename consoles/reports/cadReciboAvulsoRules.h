#pragma once
// The free receipt ("Recibo Avulso"): the party's address, the tax number as typed and as
// printed, the receipt generator's fields and the cash rows of "LANCAR CAIXA", posted in one
// transaction through the money-row writer. No widget: the screen calls these.

#include "finance/receivables/ReciboGerador.h"
#include "money/MoneyRows.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

#include <optional>

class TDatabase;

namespace ReciboAvulsoRules {

inline const QString kLancado = QStringLiteral("Lançado no caixa com sucesso!");
inline const QString kSemValor = QStringLiteral("Informe um valor em dinheiro ou cheque para lançar no caixa!");
inline const QString kDataInvalida = QStringLiteral("Data inválida! Informe a data no formato DD/MM/AAAA HH:MM.");

// Street, ", " number (", S/N" without one), " - " reference, " - " the neighbourhood's name or
// else the free-text one; each piece in proper case and trimmed, blank pieces left out.
QString Endereco(const QString& rua, const QString& numero, const QString& referencia, const QString& bairro,
                 const QString& bairroTexto);

// "CPF/CNPJ" on leaving: 11 characters, or 14 with a ".", as a CPF; anything else as a CNPJ.
QString TaxNumberOnExit(const QString& text);
// The digits of a paste.
QString PasteDigits(const QString& text);

struct TReceipt {
    QString Cliente; // the "Cliente" text (the customer's code)
    QString Nome, Email, CpfCnpj, RgIe, Descricao, Endereco;
    rtl::Currency Dinheiro, Debito, Credito, Cheque;
    QString Data;           // "Data:" as typed
    bool Pagamento = false; // "Pagamento de conta"; else "Recebimento de conta"
    QString Cidade;         // the company's city
};

// The moment of "Data:" ("DD/MM/YYYY HH:MM[:SS]" or a date); none when it does not convert.
std::optional<rtl::TDateTime> ParseData(const QString& text);
rtl::Currency Total(const TReceipt& r);
// The receipt generator's fields.
ReciboGerador::TCampos Campos(const TReceipt& r);

struct TContext {
    std::optional<int> Departamento, Usuario, Ecf, EcfFechamento;
};
// The cash rows: the cash part, then the cheque part (cards are not posted).
QList<MoneyRows::TCashMovement> CashRows(const TReceipt& r, rtl::TDateTime data, const TContext& ctx);
// Posts the rows in one transaction; ELocked (nothing written) inside the cash lock. Returns how
// many rows were written.
int Post(TDatabase& db, const QList<MoneyRows::TCashMovement>& rows);

} // namespace ReciboAvulsoRules
