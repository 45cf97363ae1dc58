/*
 * Builds two 40-column texts from one TBaixa: the settlement receipt and the note in which the
 * customer accepts what is still owed. LoadOrigin fills the customer, document, service and row
 * fields from the database according to Origem, which must be set before the call; the box texts,
 * amounts and names must come from elsewhere. SettlementReceipt and AcceptanceNote then only read
 * that structure and append lines to a new receipt, sharing the heading helpers here and the
 * margin and feed of Recibo40Rules. NeedsAcceptance ties the two together: it selects the
 * remainder line on the receipt and tells whether the note applies.
 */
#include "finance/receivables/ReciboBaixaRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QFileInfo>

namespace ReciboBaixaRules {

using rtl::Currency;

namespace {

const QString kSublinhado = QString(47, QLatin1Char('_'));
const QString kTracos = QString(40, QLatin1Char('-'));

// Groups thousands and keeps two decimals, so 1234.5 takes eight characters, the width AddServicos
// reserves for an amount.
QString Valor(Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }

// Lines of a memo, each led by the margin.
void AddMemo(print::TReceipt& r, const QString& m, const QString& text)
{
    // CRLF is reduced to LF first, otherwise each line of a Windows memo would keep a stray CR at
    // its end. Lines are neither cut nor wrapped, and blank lines inside the memo are kept. An
    // empty text would still add one line holding just the margin, which is why the callers test
    // for blank text before they print the title.
    for (const QString& line :
         QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n')))
        r.Add(m + line);
}

// Filters out just the empty name, which is what LogoFile returns when it finds no picture.
void AddLogo(print::TReceipt& r, const QString& logo)
{
    if (!logo.isEmpty()) r.AddImage(logo);
}

// `endereco` is null when the address must not appear: the receipt passes its own data, the
// acceptance note passes null. The number and district are printed only behind a street, so "RUA
// A", "10", "CENTRO" give "RUA A, 10, CENTRO", while a blank street drops the whole line.
void AddCabecalho(print::TReceipt& r, const QString& m, const Recibo40Rules::TEmpresa& e, const QString& sep,
                  const TBaixa* endereco)
{
    r.Add(m + sep);
    r.Add(m + print::Centred(e.Fantasia, 40));
    r.Add(m + print::Centred(e.Telefone, 40));
    if (endereco && !endereco->Endereco.trimmed().isEmpty()) {
        QString a = endereco->Endereco.trimmed();
        if (!endereco->Nr.trimmed().isEmpty()) a += QStringLiteral(", ") + endereco->Nr.trimmed();
        if (!endereco->Bairro.trimmed().isEmpty()) a += QStringLiteral(", ") + endereco->Bairro.trimmed();
        r.Add(m + print::Centred(a, 40));
    }
    r.Add(m + sep);
}

// Bold is a switch on the receipt, not an argument of Add, so it is turned off at once to keep the
// next lines plain.
void AddBold(print::TReceipt& r, const QString& text)
{
    r.Bold = true;
    r.Add(text);
    r.Bold = false;
}

} // namespace

// The order of the list is the priority. The existence test runs on the mapped path, and that
// mapped path is what the caller gets, not the Windows name written here.
QString LogoFile()
{
    for (const char* f : {"c:\\rivurudi\\mirav\\imagens\\corvel.bmp", "c:\\rivurudi\\mirav\\imagens\\logocupom.bmp"}) {
        const QString path = win::MapPath(QLatin1String(f));
        if (QFileInfo::exists(path)) return path;
    }
    return QString();
}

void AddServicos(print::TReceipt& r, const QString& m, const QList<TServico>& servicos, const QString& separator)
{
    // Without services the title and the closing separator are left out too.
    if (servicos.isEmpty()) return;
    r.Add(m + QStringLiteral("SERVIÇOS EFETUADOS:"));
    for (const TServico& s : servicos) {
        // The description takes the whole width; its figures follow on the next line.
        r.Add(m + s.Descricao.left(40));
        // The figures fill the 40 columns exactly: 5 + 3 for the quantity, 9 + 8 for the unit
        // value, 7 + 8 for the total. The quantity shows at least three digits and no decimals, so
        // 2 prints as "002". Padding does not cut: an amount such as 12345.67 needs nine
        // characters and makes the line one column longer.
        r.Add(m + QStringLiteral("QTDE:") + rtl::FormatFloat(QStringLiteral("###000"), s.Quantidade).rightJustified(3) +
              QStringLiteral(" VL.UNIT:") + Valor(s.VlUnit).rightJustified(8) + QStringLiteral(" TOTAL:") +
              Valor(s.Valor).rightJustified(8));
    }
    r.Add(m + separator);
}

// Strictly above zero: an exact payment or a negative remainder asks for no note.
bool NeedsAcceptance(const TBaixa& b) { return b.Restante > Currency(); }

// Appends in print order: heading, title, date of issue, the block of the origin, the payment
// figures, then phone, signature and feed. It changes nothing in `b`, so the acceptance note can
// be built from the same data afterwards.
print::TReceipt SettlementReceipt(const Recibo40Rules::TEmpresa& empresa, const Recibo40Rules::TEstacao& estacao,
                                  const TBaixa& b)
{
    print::TReceipt r;
    const QString m = Recibo40Rules::Margin(estacao);
    const QString& sep = kSublinhado;
    AddLogo(r, b.Logo);
    AddCabecalho(r, m, empresa, sep, &b);
    AddBold(r, m + QStringLiteral("                   >>> RECIBO <<<            "));
    r.Add(m + sep);
    r.Add(m + QStringLiteral("DATA: ") + rtl::DateToStr(b.Agora) + QLatin1Char(' ') + rtl::TimeToStr(b.Agora));
    // Only "OS" gets the service-order wording; "VENDA" and the remaining origins share the
    // purchase wording.
    const bool os = b.Origem == QLatin1String("OS");
    r.Add(m + (os ? QStringLiteral("PAGO NESTA DATA, REF. A(S) OS ABAIXO")
                  : QStringLiteral("PAGO NESTA DATA, REF.COMPRA(S) ABAIXO")));
    r.Add(m + sep);
    if (b.Origem == QLatin1String("VENDA")) {
        r.Add(m + QStringLiteral("DATA:    ") + rtl::DateToStr(b.Data) + QStringLiteral(" PEDIDO No ") + b.Documento);
        r.Add(m + QStringLiteral("CLIENTE: ") + b.Cliente.left(31));
    } else if (os) {
        r.Add(m + QStringLiteral("DATA:    ") + rtl::DateToStr(b.Data) + QStringLiteral(" OS No ") + b.Documento);
        r.Add(m + QStringLiteral("CLIENTE: ") + b.Cliente.left(31));
        r.Add(m + sep);
        // A blank text drops its title and its separator along with it, so no empty section is
        // printed.
        if (!b.Defeito.trimmed().isEmpty()) {
            r.Add(m + QStringLiteral("DEFEITO INFORMADO:"));
            AddMemo(r, m, b.Defeito);
            r.Add(m + sep);
        }
        AddServicos(r, m, b.Servicos, sep);
        if (!b.Laudo.trimmed().isEmpty()) {
            r.Add(m + QStringLiteral("LAUDO FINAL:"));
            AddMemo(r, m, b.Laudo);
            r.Add(m + sep);
        }
    } else {
        r.Add(m + QStringLiteral("CLIENTE: ") + b.Cliente.left(31));
        // Sales and orders print one document above; here each settled row brings its own date,
        // document, value and instalment number, closed by its own separator.
        for (const TLinha& l : b.Linhas) {
            r.Add(m + QStringLiteral("DATA:    ") + rtl::DateToStr(l.DtVenda) + QStringLiteral(" DOC ") + l.Nf);
            r.Add(m + QStringLiteral("VALOR:   ") + Valor(l.VlParcela) + QStringLiteral(" PARCELA:") +
                  QString::number(l.Parcela));
            r.Add(m + sep);
        }
    }
    // In "cheque" mode the card text moves to the cheque line and b.Cheque is not printed. With
    // Cartao "150,00" the receipt shows "0,00" for the card and "150,00" for the cheque.
    const bool cheque = b.PaymentMode == QLatin1String("cheque");
    // These amounts are the box texts printed as handed over, without conversion or recalculation.
    r.Add(m + QStringLiteral("VLR. DÍVIDA             : R$ ") + b.Receber);
    r.Add(m + QStringLiteral("VLR. PAGO DINHEIRO: R$ ") + b.Dinheiro);
    r.Add(m + QStringLiteral("VLR. PAGO CARTÃO   : R$ ") + (cheque ? QStringLiteral("0,00") : b.Cartao));
    r.Add(m + QStringLiteral("VLR. PAGO CHEQUE   : R$ ") + (cheque ? b.Cartao : b.Cheque));
    r.Add(m + QStringLiteral("VLR. TOTAL PAGO     : R$ ") + b.Recebido);
    // Remainder and change exclude each other, the remainder being tested first. Restante decides
    // whether the line appears, but the figure is due less received: 200.00 due and 150.00
    // received print 50.00.
    if (NeedsAcceptance(b)) {
        r.Add(m + sep);
        r.Add(m + QStringLiteral("VLR. RESTANTE        : R$ ") + Valor(b.ValorReceber - b.ValorRecebido));
    } else if (b.TotalTroco.trimmed() != QLatin1String("0,00") && !b.TotalTroco.trimmed().isEmpty()) {
        // The change is compared as text, so a box reading "0,00", with or without blanks around
        // it, or an empty one prints no line.
        r.Add(m + QStringLiteral("VLR. TROCO        : R$ ") + b.TotalTroco.trimmed());
    }
    Recibo40Rules::AddCelular(r, m, empresa, sep, false);
    Recibo40Rules::AddAssinatura(r, m, sep, b.Usuario, b.Vendedor);
    Recibo40Rules::AddFeed(r, estacao);
    return r;
}

// Does not test the remainder itself: ask NeedsAcceptance first, or the note is built around
// whatever difference the two amounts give, even zero.
print::TReceipt AcceptanceNote(const Recibo40Rules::TEmpresa& empresa, const Recibo40Rules::TEstacao& estacao,
                               const TBaixa& b)
{
    print::TReceipt r;
    const QString m = Recibo40Rules::Margin(estacao);
    AddLogo(r, b.Logo);
    AddCabecalho(r, m, empresa, kSublinhado, nullptr);
    AddBold(r, m + QStringLiteral("      ACEITE DE DÉBITOS RESTANTES       "));
    r.Add(m + kSublinhado);
    r.Add(m + QStringLiteral("DATA: ") + rtl::DateToStr(b.Agora) + QLatin1Char(' ') + rtl::TimeToStr(b.Agora));
    r.Add(m + QStringLiteral("CLIENTE: ") + b.Cliente.left(31));
    r.Add(m + kTracos);
    r.Add(m);
    // The same subtraction as on the receipt, so both papers show the same amount.
    r.Add(m + QStringLiteral("VLR. RESTANTE     : R$ ") + Valor(b.ValorReceber - b.ValorRecebido));
    r.Add(m);
    for (const char* t : {"RECONHECO E ACEITO O DEBITO RESTANTE", "ACIMA, FICANDO AUTORIZADO LANCAR O",
                          "MESMO EM MINHA FICHA DO CREDIARIO,", "O QUAL SERA PAGO COMFORME CLAUSULAS",
                          "CONTRATUAIS DO CREDIARIO DA LOJA."})
        r.Add(m + QLatin1String(t));
    r.Add(QStringLiteral(" "));
    r.Add(m + QStringLiteral("OPERADOR: ") + b.Usuario.left(30));
    r.Add(QStringLiteral(" "));
    // The quoted 'de' is literal text in the format; upper case is applied afterwards to the
    // weekday, month and "de" alike.
    r.Add(m + rtl::FormatDateTime(QStringLiteral("dddd, d 'de' mmmm 'de' yyyy"), b.Agora).toUpper());
    r.Add(QStringLiteral(" "));
    r.Add(m + QStringLiteral("        ________________________"));
    r.Add(m + QStringLiteral("           ASSINATURA CLIENTE   "));
    r.Add(m);
    r.Add(m + b.Vendedor);
    Recibo40Rules::AddFeed(r, estacao);
    return r;
}

// Expects a fresh TBaixa with just Origem decisive: services are appended to the list, not
// replaced, and fields without a source row keep their earlier value.
void LoadOrigin(TDatabase& db, int recCodigo, int rectoCodigo, TBaixa& b)
{
    TQuery q(&db);
    q.SQL.SetText(
        QStringLiteral("SELECT r.NF, r.NR_OS, r.NOTA_FISCAL, c.NOME_RAZAO, v.DT_VENDA, v.NF AS VENDA_NF FROM RECEBER r "
                       "LEFT JOIN CLIENTES c ON c.COD_CLIENTE = r.COD_CLIENTE "
                       "LEFT JOIN VENDA v ON v.NOTA_FISCAL = r.NOTA_FISCAL WHERE r.REC_CODIGO = :c"));
    q.ParamByName(QStringLiteral("c")).SetAsInteger(recCodigo);
    q.Open();
    // An unknown instalment leaves `b` untouched, customer included.
    if (q.Eof()) return;
    b.Cliente = q.FieldByName(QStringLiteral("NOME_RAZAO"))->AsString();
    if (b.Origem == QLatin1String("VENDA")) {
        b.Data = q.FieldByName(QStringLiteral("DT_VENDA"))->AsDateTime();
        b.Documento = q.FieldByName(QStringLiteral("VENDA_NF"))->AsString();
        // The sale is an outer join, so its number may be missing; the instalment's own NF then
        // stands in.
        if (b.Documento.isEmpty()) b.Documento = q.FieldByName(QStringLiteral("NF"))->AsString();
        return;
    }
    if (b.Origem == QLatin1String("OS")) {
        b.Documento = q.FieldByName(QStringLiteral("NR_OS"))->AsString();
        TField* nr = q.FieldByName(QStringLiteral("NR_OS"));
        // An instalment without an order number stops here, with the customer filled in but no
        // texts or services.
        if (nr->IsNull()) return;
        // The number is copied before Close, because the field belongs to the result set that is
        // about to be replaced.
        const int nrOs = nr->AsInteger();
        q.Close();
        q.SQL.SetText(QStringLiteral("SELECT DT_PRONTO, DEFEITO_INFORMADO, LAUDO_FINAL FROM OS WHERE NR_OS = :n"));
        q.ParamByName(QStringLiteral("n")).SetAsInteger(nrOs);
        q.Open();
        // When the order itself is not found, its number has already been stored and is still
        // printed.
        if (q.Eof()) return;
        TField* pronto = q.FieldByName(QStringLiteral("DT_PRONTO"));
        b.Data = pronto->IsNull() ? 0 : pronto->AsDateTime();
        b.Defeito = q.FieldByName(QStringLiteral("DEFEITO_INFORMADO"))->AsString();
        b.Laudo = q.FieldByName(QStringLiteral("LAUDO_FINAL"))->AsString();
        q.Close();
        q.SQL.SetText(QStringLiteral(
            "SELECT DESCRICAO, QUANTIDADE, VL_UNIT, VALOR FROM OSITEM WHERE NR_OS = :n ORDER BY NR_OSITEM"));
        q.ParamByName(QStringLiteral("n")).SetAsInteger(nrOs);
        q.Open();
        for (; !q.Eof(); q.Next())
            b.Servicos << TServico{q.FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                                   q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(),
                                   q.FieldByName(QStringLiteral("VL_UNIT"))->AsCurrency(),
                                   q.FieldByName(QStringLiteral("VALOR"))->AsCurrency()};
        return;
    }
    q.Close();
    // The settlement code gathers all the rows paid together, so one receipt can list several
    // instalments.
    q.SQL.SetText(QStringLiteral("SELECT DT_VENDA, NF, VL_PARCELA, PARCELA FROM RECEBER WHERE RECTO_CODIGO = :r AND "
                                 "BO_RECEBIDA = 'S' ORDER BY REC_CODIGO"));
    q.ParamByName(QStringLiteral("r")).SetAsInteger(rectoCodigo);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        TLinha l;
        l.DtVenda = q.FieldByName(QStringLiteral("DT_VENDA"))->AsDateTime();
        l.Nf = q.FieldByName(QStringLiteral("NF"))->AsString();
        l.VlParcela = q.FieldByName(QStringLiteral("VL_PARCELA"))->AsCurrency();
        l.Parcela = q.FieldByName(QStringLiteral("PARCELA"))->AsInteger();
        b.Linhas << l;
    }
    // A settlement of a single row (a manual receivable, a quote) prints that row.
    if (b.Linhas.isEmpty() || rectoCodigo <= 0) {
        // Also taken for a code of zero or less, even if the query above returned rows: such a
        // code identifies no settlement, so those rows are discarded by the clear below and the
        // single instalment is read by its own key.
        q.Close();
        q.SQL.SetText(QStringLiteral("SELECT DT_VENDA, NF, VL_PARCELA, PARCELA FROM RECEBER WHERE REC_CODIGO = :c"));
        q.ParamByName(QStringLiteral("c")).SetAsInteger(recCodigo);
        q.Open();
        b.Linhas.clear();
        if (!q.Eof())
            b.Linhas << TLinha{q.FieldByName(QStringLiteral("DT_VENDA"))->AsDateTime(),
                               q.FieldByName(QStringLiteral("NF"))->AsString(),
                               q.FieldByName(QStringLiteral("VL_PARCELA"))->AsCurrency(),
                               q.FieldByName(QStringLiteral("PARCELA"))->AsInteger()};
    }
}

} // namespace ReciboBaixaRules
