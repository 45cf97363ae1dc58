/*
 * Holds the widget-free logic of the free receipt: it formats the address and tax number, reads
 * the typed date, fills the generator's fields and turns the amounts into cash rows. A TReceipt is
 * the common input: Campos turns it into print data, CashRows into postings. ParseData must
 * succeed before CashRows, which needs a converted date, and the list from CashRows then goes to
 * Post. Only Post touches the database; the other functions keep no state.
 */
#include "consoles/reports/cadReciboAvulsoRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

#include <QDateTime>

namespace ReciboAvulsoRules {

namespace {
QString Piece(const QString& s) { return FuncoesU::ProperCase(s.trimmed()).trimmed(); }
QString Amount(rtl::Currency c) { return rtl::FormatFloat(QStringLiteral("########0.00"), c.ToDouble()); }
} // namespace

QString Endereco(const QString& rua, const QString& numero, const QString& referencia, const QString& bairro,
                 const QString& bairroTexto)
{
    QString out = Piece(rua);
    // The number part is written even when blank, so an empty number gives ", S/N" right after the
    // street.
    out += numero.trimmed().isEmpty() ? QStringLiteral(", S/N") : QStringLiteral(", ") + Piece(numero);
    if (!referencia.trimmed().isEmpty()) out += QStringLiteral(" - ") + Piece(referencia);
    if (!bairro.trimmed().isEmpty()) out += QStringLiteral(" - ") + Piece(bairro);
    else if (!bairroTexto.trimmed().isEmpty()) out += QStringLiteral(" - ") + Piece(bairroTexto);
    return out;
}

QString TaxNumberOnExit(const QString& text)
{
    const QString digits = FuncoesU::OnlyDigits(text);
    if (digits.isEmpty()) return QString();
    // Length is tested on the text as typed, not on its digits. "12345678909" has 11 characters
    // and "123.456.789-09" has 14 with dots, so both become a CPF, while 14 bare digits have no
    // dot and become a CNPJ.
    if (text.size() == 11 || (text.size() == 14 && text.contains(QLatin1Char('.')))) return FuncoesU::FormatCpf(digits);
    return FuncoesU::FormatCnpj(digits);
}

QString PasteDigits(const QString& text) { return FuncoesU::OnlyDigits(text); }

std::optional<rtl::TDateTime> ParseData(const QString& text)
{
    const QString t = text.trimmed();
    // The longer mask goes first, but either must match the whole text; a date without a time
    // falls through to TryStrToDate below.
    for (const char* mask : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(mask));
        if (d.isValid()) return rtl::QDateTimeToDateTime(d);
    }
    rtl::TDateTime day = 0;
    if (rtl::TryStrToDate(t, day)) return day;
    return std::nullopt;
}

rtl::Currency Total(const TReceipt& r) { return r.Dinheiro + r.Debito + r.Credito + r.Cheque; }

ReciboGerador::TCampos Campos(const TReceipt& r)
{
    ReciboGerador::TCampos c;
    c.Pagamento = r.Pagamento;
    c.RecebimentoConta = !r.Pagamento;
    c.Cliente = r.Nome;
    c.CodCliente = FuncoesU::OnlyDigits(r.Cliente).toInt();
    const QString digits = FuncoesU::OnlyDigits(r.CpfCnpj);
    // The slash decides here, not the length, so the text should already be formatted as
    // TaxNumberOnExit leaves it. A blank number takes the CPF branch.
    if (r.CpfCnpj.contains(QLatin1Char('/'))) {
        c.RotuloDocumento = QStringLiteral("CNPJ:");
        c.RotuloRegistro = QStringLiteral("I.E.:");
        c.Documento = FuncoesU::FormatCnpj(digits);
    } else {
        c.RotuloDocumento = QStringLiteral("CPF:");
        c.RotuloRegistro = QStringLiteral("R.G.:");
        c.Documento = FuncoesU::FormatCpf(digits);
    }
    c.Registro = r.RgIe;
    // The date part of "Data:" (the text before the first blank).
    rtl::TDateTime day = 0;
    // "05/03/2024 14:30" is cut to "05/03/2024", and the day prints as 5 without a leading zero.
    // An unreadable date leaves Localidade unset instead of stopping the receipt.
    if (rtl::TryStrToDate(r.Data.trimmed().section(QLatin1Char(' '), 0, 0), day)) {
        c.Localidade = FuncoesU::ProperCase(r.Cidade.trimmed()) + QStringLiteral(", ") +
                       QString::number(rtl::DayOf(day)) + QStringLiteral(" de ") +
                       FuncoesU::MonthName(rtl::MonthOf(day)) + QStringLiteral(" de ") +
                       QString::number(rtl::YearOf(day));
    }
    // The printed value covers all four means, cards included, so it can exceed what CashRows
    // posts.
    c.Valor = Amount(Total(r));
    QString ref = r.Descricao + QStringLiteral("\n\nFORMA DE PAGAMENTO:");
    const struct {
        rtl::Currency Value;
        const char16_t* Caption;
    } parts[] = {{r.Dinheiro, u"PAGO EM DINHEIRO: "},
                 {r.Debito, u"PAGO EM CARTÃO DE DÉBITO: "},
                 {r.Credito, u"PAGO EM CARTÃO DE CRÉDITO: "},
                 {r.Cheque, u"PAGO EM CHEQUE: "}};
    for (const auto& p : parts)
        if (p.Value > rtl::Currency()) ref += QStringLiteral("\n") + QString::fromUtf16(p.Caption) + Amount(p.Value);
    c.Referente = ref;
    c.Endereco = r.Endereco;
    c.EmailPara = r.Email;
    return c;
}

QList<MoneyRows::TCashMovement> CashRows(const TReceipt& r, rtl::TDateTime data, const TContext& ctx)
{
    QList<MoneyRows::TCashMovement> out;
    auto row = [&](rtl::Currency amount, const QString& forma) {
        MoneyRows::TCashMovement m;
        m.Data = data;
        const QString digits = FuncoesU::OnlyDigits(r.Cliente);
        // A blank code leaves the row without a customer rather than with customer 0.
        if (!digits.isEmpty()) m.Cliente = digits.toInt();
        m.Setor = 0;
        m.Descricao = r.Descricao;
        // The amount goes to one side only: a payment is a debit, a receipt a credit.
        m.Credito = r.Pagamento ? rtl::Currency() : amount;
        m.Debito = r.Pagamento ? amount : rtl::Currency();
        m.Forma = forma;
        m.Departamento = ctx.Departamento;
        // The closing register wins when it is set and above zero: with Ecf 3 and EcfFechamento 7
        // the row gets 7, with EcfFechamento 0 it gets 3.
        m.Ecf = ctx.EcfFechamento && *ctx.EcfFechamento > 0 ? ctx.EcfFechamento : ctx.Ecf;
        m.Usuario = ctx.Usuario;
        out << m;
    };
    if (r.Dinheiro > rtl::Currency()) row(r.Dinheiro, QStringLiteral("DINHEIRO"));
    if (r.Cheque > rtl::Currency()) row(r.Cheque, QStringLiteral("CHEQUE"));
    return out;
}

int Post(TDatabase& db, const QList<MoneyRows::TCashMovement>& rows)
{
    if (rows.isEmpty()) return 0;
    // Only the first row's date is checked, so all rows must share one date, as those of CashRows
    // do. The check comes before the transaction opens.
    const QString lock = MoneyRows::CashLock(db, rows.first().Data);
    if (!lock.isEmpty()) throw MoneyRows::ELocked(lock);
    TTransactionGuard guard(&db, QStringLiteral("recibo avulso"));
    for (const MoneyRows::TCashMovement& m : rows) MoneyRows::AddCash(db, m);
    // Reached only when every AddCash has returned; an exception on the second row leaves the
    // first uncommitted too.
    guard.Commit();
    return int(rows.size());
}

} // namespace ReciboAvulsoRules
