/*
 * Composes the opening ticket and the payment receipt of an order line by line into a
 * print::TReceipt. Both take a TTicket filled beforehand and write through TLines, which puts the
 * station's margin before each text. The database is touched only by ReadPaymentSums, whose result
 * the caller passes on to PaymentReceipt. Size and weight are settings of the receipt itself, so
 * code that changes them for a passage sets them back afterwards.
 */
#include "services/orders/OSTicketRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"
#include "services/orders/relOSRules.h"

#include <QFileInfo>

namespace OSTicketRules {

// A setting of 0 still gives one blank and 2 gives three; only a negative one starts the text at
// the edge.
QString Margin(int margemEsq) { return margemEsq < 0 ? QString() : QString(margemEsq + 1, QLatin1Char(' ')); }

QString Centred(const QString& text) { return print::Centred(text, kWidth); }

QString DashLine() { return QString(kWidth, QLatin1Char('-')); }

QString OrderNumber(int nrOs) { return QString::number(nrOs).rightJustified(4, QLatin1Char('0')); }

QStringList AddressLines(const QString& address)
{
    const QString a = address.trimmed();
    QStringList out{QStringLiteral("ENDEREÇO: ") + a.left(30)};
    const QString rest = a.mid(30, 30).trimmed();
    // The length test uses the trimmed remainder, but the untrimmed characters are printed. An
    // address of 33 characters leaves three over and stays on one line; with 34, and no blanks at
    // the cut, the last four go below. The ten blanks match the length of the "ENDEREÇO: " label.
    if (a.size() > 30 && rest.size() > 3) out << QString(10, QLatin1Char(' ')) + a.mid(30, 30);
    return out;
}

QString CustomerAddress(const TOrder& o)
{
    QString a = o.EnderecoResidencial.trimmed();
    if (!o.NrResidencial.trimmed().isEmpty()) a += QStringLiteral(", ") + o.NrResidencial.trimmed();
    // The typed neighbourhood is used only when the neighbourhood row's name is blank, so the two
    // never appear together.
    if (!o.BairroNome.trimmed().isEmpty()) a += QStringLiteral(", ") + o.BairroNome.trimmed();
    else if (!o.BairroResidencial.trimmed().isEmpty()) a += QStringLiteral(", ") + o.BairroResidencial.trimmed();
    return a.trimmed();
}

namespace {

QString Money(rtl::Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }

QString DateTimeText(const QDateTime& now)
{
    // Date and time come from one converted value, so they cannot fall on different sides of
    // midnight. In these formats "nn" is minutes, as "mm" is the month.
    const rtl::TDateTime d = rtl::QDateTimeToDateTime(now);
    return rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), d) + QLatin1Char(' ') +
           rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), d);
}

// Lines with the station's margin in front, in the current size and weight.
class TLines {
public:
    // Creating a TLines also sets the receipt to size 10. It keeps a reference, so the receipt
    // must outlive it.
    TLines(print::TReceipt& r, int margemEsq) : r_(r), margin_(Margin(margemEsq)) { r_.Size = 10; }
    void Add(const QString& text) { r_.Add(margin_ + text); }
    // Weight is switched off afterwards, not restored, so a bold passage cannot be built around
    // this call.
    void Bold(const QString& text)
    {
        r_.Bold = true;
        Add(text);
        r_.Bold = false;
    }
    void Centre(const QString& text) { Add(Centred(text)); }
    // Feed lines: LinhasSaltar + 1 blanks (none when negative), then "." when asked.
    void Feed(int linhasSaltar, bool dot)
    {
        for (int i = 0; i <= linhasSaltar; ++i) Add(QStringLiteral(" "));
        if (dot) Add(QStringLiteral("."));
    }
    print::TReceipt& r_;

private:
    QString margin_;
};

const QString kUnderscores(47, QLatin1Char('_'));
const QString kSignature(26, QLatin1Char('_'));

} // namespace

bool OpeningTicket(const TTicket& t, print::TReceipt& out)
{
    out.Clear();
    out.Align = print::TAlign::Left;
    // The logo is added before any text, so it heads the ticket and a failed load returns with no
    // line composed. On false the caller must not print `out`.
    if (!t.Logo.isEmpty() && !out.AddImage(t.Logo)) return false;
    TLines l(out, t.Station.MargemEsq);
    const TCompany& c = t.Company;
    const TOrder& o = t.Order;
    l.Centre(c.Fantasia);
    l.Centre(c.Telefone);
    // Number and neighbourhood depend on the street: without it the whole address line is left
    // out.
    if (!c.Endereco.isEmpty()) {
        QString a = c.Endereco;
        if (!c.Nr.isEmpty()) a += QStringLiteral(", ") + c.Nr;
        if (!c.Bairro.isEmpty()) a += QStringLiteral(", ") + c.Bairro;
        l.Centre(a);
    }
    l.Add(kUnderscores);
    l.Bold(QStringLiteral("O.S. NÚMERO:") + OrderNumber(o.NrOs));
    l.Add(QStringLiteral("DATA: ") + DateTimeText(t.Now));
    // The label takes 10 columns, so cutting the name at 30 keeps the line within the 40 of
    // kWidth, margin aside.
    l.Add(QStringLiteral("CLIENTE : ") + o.Nome.left(30));
    l.Add(QStringLiteral("CPF/CNPJ: ") + relOSRules::MaskedDocument(o.TipoCliente, o.CpfCnpj));
    l.Add(QStringLiteral("TELEFONE: ") + o.Celular + QLatin1Char(' ') + o.TelefoneResidencial);
    if (!o.RgIe.isEmpty()) l.Add(QStringLiteral("RG/IE   : ") + o.RgIe);
    for (const QString& line : AddressLines(CustomerAddress(o))) l.Add(line);
    l.Add(kUnderscores);
    l.Bold(QStringLiteral("DADOS DO EQUIPAMENTO"));
    // These captions are fixed and do not go through OSRules::Captions, so they stay the same for
    // every line of business.
    l.Add(QStringLiteral("EQUIPAMENTO: ") + o.Aparelho);
    l.Add(QStringLiteral("MODELO: ") + o.Modelo);
    l.Add(QStringLiteral("COR: ") + o.AnoChassis);
    l.Add(QStringLiteral("FABRICANTE: ") + o.Marca);
    l.Add(QStringLiteral("NR.SERIE: ") + o.NrSerie);
    // A null text drops the whole section, while an empty one still prints its rule and heading.
    // The point size given to BreakToWidth must be the one set on the receipt, or the breaks would
    // not suit the printed letters; size 10 is put back for what follows.
    auto wrapped = [&](const std::optional<QString>& text, const QString& heading, int points, int pixels) {
        if (!text) return;
        l.Add(kUnderscores);
        l.Bold(heading);
        out.Size = points;
        for (const QString& line : print::BreakToWidth(*text, points, pixels)) l.Add(line);
        out.Size = 10;
    };
    wrapped(o.Acessorios, QStringLiteral("ACESSÓRIOS ACOMPANHAM APARELHO"), 10, 260);
    wrapped(o.Defeito, QStringLiteral("DEFEITO INFORMADO"), 10, 260);
    wrapped(o.Observacoes, QStringLiteral("INFORMAÇÕES IMPORTANTES"), 7, 320);
    // The shop's signature with the user's name, then the customer's.
    auto signature = [&]() {
        for (int i = 0; i < 3; ++i) l.Add(QStringLiteral(" "));
        l.Add(kSignature);
    };
    signature();
    l.Add(c.Fantasia);
    l.Add(t.User);
    signature();
    l.Add(o.Nome);
    l.Add(DashLine());
    l.Add(t.WebAddress);
    l.Feed(t.Station.LinhasSaltar, t.Station.LinhasSaltar > 0);
    return true;
}

// Interest and discount are left out: they are reported on their own lines and are not means of
// payment.
rtl::Currency TPaymentSums::Paid() const
{
    return Dinheiro + Cartao + Cheque + Deposito + Boleto + CredCli + ContraVale + Aparelho;
}

TPaymentSums ReadPaymentSums(TDatabase& db, int notaFiscal)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select"));
    // The coalesce on each operand matters: 100 received with a null change would otherwise make
    // the difference null, and sum would skip that row's 100.
    q.SQL.Add(QStringLiteral("sum(coalesce(receber.vl_rec_dinheiro,0)-coalesce(receber.vl_troco_dinheiro,0)) as "
                             "vl_rec_dinheiro,"));
    // Card takes in the bank amount as well, less the change given through the bank.
    q.SQL.Add(QStringLiteral("sum(coalesce(receber.vl_rec_banco,0)+coalesce(receber.vl_cartao_credito,0)-coalesce("
                             "receber.vl_troco_banco,0)) as vl_rec_cartao,"));
    q.SQL.Add(
        QStringLiteral("sum(coalesce(receber.vl_rec_cheque,0)-coalesce(receber.vl_troco_cheque,0)) as vl_rec_cheque,"));
    q.SQL.Add(QStringLiteral("sum(coalesce(receber.vl_rec_deposito,0)) as vl_rec_deposito,"));
    q.SQL.Add(QStringLiteral("sum(coalesce(receber.vl_rec_boleto,0)) as vl_rec_boleto,"));
    q.SQL.Add(QStringLiteral("sum(coalesce(receber.vl_rec_credcli,0)) as vl_rec_credcli,"));
    q.SQL.Add(QStringLiteral("sum(coalesce(receber.vl_rec_contravale,0)) as vl_rec_contravale,"));
    q.SQL.Add(QStringLiteral("sum(coalesce(receber.vl_rec_aparelho,0)) as vl_rec_aparelho,"));
    q.SQL.Add(QStringLiteral("sum(coalesce(receber.vl_juros,0)) as vl_juros,"));
    q.SQL.Add(QStringLiteral("sum(coalesce(receber.vl_desconto,0)) as vl_desconto"));
    q.SQL.Add(QStringLiteral("from receber"));
    q.SQL.Add(QStringLiteral("where receber.nota_fiscal=:pID"));
    q.ParamByName(QStringLiteral("pID")).SetAsInteger(notaFiscal);
    // An aggregate without "group by" returns one row even when nothing matches, so the fields are
    // read without testing Eof.
    q.Open();
    // Sums of no row are null: zero.
    auto sum = [&](const char* name) { return q.FieldByName(QLatin1String(name))->AsCurrency(); };
    TPaymentSums s;
    s.Dinheiro = sum("VL_REC_DINHEIRO");
    s.Cartao = sum("VL_REC_CARTAO");
    s.Cheque = sum("VL_REC_CHEQUE");
    s.Deposito = sum("VL_REC_DEPOSITO");
    s.Boleto = sum("VL_REC_BOLETO");
    s.CredCli = sum("VL_REC_CREDCLI");
    s.ContraVale = sum("VL_REC_CONTRAVALE");
    s.Aparelho = sum("VL_REC_APARELHO");
    s.Juros = sum("VL_JUROS");
    s.Desconto = sum("VL_DESCONTO");
    return s;
}

print::TReceipt PaymentReceipt(const TTicket& t, const TPaymentSums& s)
{
    print::TReceipt out;
    out.Align = print::TAlign::Left;
    TLines l(out, t.Station.MargemEsq);
    const TOrder& o = t.Order;
    l.Add(DashLine());
    l.Centre(t.Company.Fantasia);
    l.Centre(t.Company.Telefone);
    l.Add(DashLine());
    l.Add(QStringLiteral("                  RECIBO                "));
    l.Add(DashLine());
    l.Add(QStringLiteral("DATA: ") + DateTimeText(t.Now));
    l.Add(QStringLiteral("PAGO NESTA DATA, REF. COMPRA(S) ABAIXO"));
    l.Add(DashLine());
    l.Add(QStringLiteral("DATA:    ") +
          rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), rtl::QDateTimeToDateTime(t.Now)) + QStringLiteral(" DOC ") +
          QString::number(o.NrOs));
    l.Add(QStringLiteral("CLIENTE: ") + o.Nome.left(31));
    l.Add(QStringLiteral("VALOR:   ") + Money(o.Total));
    l.Add(DashLine());
    l.Add(QStringLiteral("VLR. DÍVIDA       : R$ ") + Money(o.Total));
    // The total due is the order's total plus the interest paid: 100.00 with 5.00 of interest
    // prints 105.00. The discount is shown below but not subtracted here.
    l.Add(QStringLiteral("VLR. TOTAL        : R$ ") + Money(o.Total + s.Juros));
    l.Add(QStringLiteral("VLR. PAGO JUROS: R$ ") + Money(s.Juros));
    l.Add(QStringLiteral("VLR. PAGO DESCONTO: R$ ") + Money(s.Desconto));
    l.Add(QStringLiteral("VLR. PAGO DINHEIRO: R$ ") + Money(s.Dinheiro));
    l.Add(QStringLiteral("VLR. PAGO CARTÃO  : R$ ") + Money(s.Cartao));
    l.Add(QStringLiteral("VLR. PAGO CHEQUE  : R$ ") + Money(s.Cheque));
    // Paid() also counts deposit, boleto, store credit, voucher and device, which have no line
    // here. With 50.00 in cash and 30.00 by deposit, the cash line shows 50.00 and this one 80.00.
    l.Add(QStringLiteral("VLR. TOTAL PAGO   : R$ ") + Money(s.Paid()));
    if (t.Company.Ramo == QStringLiteral("CELULAR")) {
        l.Add(DashLine());
        l.Add(QStringLiteral("      !!!ATENÇÃO !!! GARANTIA !!!       "));
        l.Add(DashLine());
        l.Add(QStringLiteral("GARANTIA DE 3 MESES DO SERVIÇO.         "));
        l.Add(QStringLiteral("E GARANTIA DE 1 ANO PARA APARELHO NOVO. "));
        l.Add(QStringLiteral("APRESENTAR ESTE DOCUMENTO PARA GARANTIA."));
        l.Add(DashLine());
    }
    l.Add(DashLine());
    for (int i = 0; i < 4; ++i) l.Add(QStringLiteral(" "));
    l.Add(QStringLiteral("ASS: -----------------------"));
    l.Add(QStringLiteral("OPERADOR: ") + t.User.left(30));
    l.Add(QString());
    l.Add(t.WebAddress);
    l.Feed(t.Station.LinhasSaltar, true);
    // Accents are stripped in one pass over the lines already added, so accented text added after
    // this point would keep them.
    out.MapText([](const QString& text) { return FuncoesU::StripAccents(text); });
    // The feed again after the stripping: the stations' feed settings were made against this.
    l.Feed(t.Station.LinhasSaltar, t.Station.LinhasSaltar > 0);
    return out;
}

// The disk is looked at on every call, so a picture added later is found without a restart.
QString LogoFile()
{
    const QString corvel = win::MapPath(QStringLiteral("c:\\rivurudi\\mirav\\imagens\\corvel.bmp"));
    if (QFileInfo::exists(corvel)) return corvel;
    return win::MapPath(QStringLiteral("c:\\rivurudi\\mirav\\imagens\\cupom.bmp"));
}

} // namespace OSTicketRules
