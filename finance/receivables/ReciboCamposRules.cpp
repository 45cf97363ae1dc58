/*
 * Pure text and amount functions for the A4 receipt: they take plain structures and return strings
 * or a currency value, with no database access and no state kept between calls. Descricao words
 * one instalment and Referente joins those results, while Pagamentos, Cheques, Endereco and
 * Localidade each produce a separate piece. Line breaks within the payment section are bare CRs,
 * and the line of business "ESTACIONAMENTO" changes both the description and the start of that
 * section.
 */
#include "finance/receivables/ReciboCamposRules.h"

#include "core/Funcoes/FuncoesU.h"

namespace ReciboCamposRules {

using rtl::Currency;

namespace {

// Stored as UTF-8 because of "Março", so readers must go through fromUtf8 as Mes does.
const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

QString Mes(rtl::TDateTime d) { return QString::fromUtf8(kMeses[rtl::MonthOf(d) - 1]); }

// No thousands separator here, unlike the cheque lines further down, which group theirs.
QString Dinheiro(Currency c) { return rtl::FormatCurr(QStringLiteral("########0.00"), c); }

const QChar kCr = QLatin1Char('\r');

} // namespace

// Mind the order of the tests: the monthly fee comes before the document rules, and "RESTANTE"
// before the ordinary payment, which would otherwise swallow it. A monthly fee due in March 2024
// gives " MENSALIDADE DE MARÇO DE 2024". Each result starts with a blank.
QString Descricao(const TParcela& p, int maiorParcela, bool umAUm, const QString& ramo)
{
    const bool os = p.Status == QLatin1String("OS");
    // Either a document number or an order number is enough; with neither, even a "RESTANTE" row
    // falls to the plain " PARCELA " text.
    const bool doc = !p.Nf.trimmed().isEmpty() || p.NrOs > 0;
    const QString parcela = QString::number(p.Parcela) + QLatin1Char('/') + QString::number(maiorParcela);
    QString d;
    const QString comBranco = QLatin1Char(' ') + p.Descricao;
    if (!umAUm && (comBranco.contains(QLatin1String("MENSALIDADE")) || comBranco.contains(QLatin1String("MENS."))))
        d = QStringLiteral(" MENSALIDADE DE ") + Mes(p.DtVencimento).toUpper() + QStringLiteral(" DE ") +
            QString::number(rtl::YearOf(p.DtVencimento));
    else if (doc && p.Descricao.startsWith(QLatin1String("RESTANTE")))
        d = QStringLiteral(" PAGAMENTO PARCIAL DA PARC.") + parcela +
            (os ? QStringLiteral(" DA OS ") + QString::number(p.NrOs) +
                      (umAUm ? QStringLiteral(" / NF:") : QStringLiteral(" / DOC:")) + QString::number(p.NotaFiscal)
                : QStringLiteral(" DO DOC ") + p.Nf);
    else if (doc)
        d = QStringLiteral(" PAGAMENTO DA PARC.") + parcela +
            (os ? QStringLiteral(" DA OS ") + QString::number(p.NrOs) +
                      (umAUm ? QStringLiteral(" / NF:") : QStringLiteral(" / DOC:")) + p.Nf
                : QStringLiteral(" DO DOC ") + p.Nf);
    // Tested after the chain, so for this line of business it replaces whatever was built above.
    if (ramo == QLatin1String("ESTACIONAMENTO")) return QStringLiteral(" DIÁRIAS DE ") + p.Descricao;
    if (d.isEmpty()) d = QStringLiteral(" PARCELA ") + QString::number(p.Parcela) + QStringLiteral(" - ") + p.Descricao;
    return d;
}

// Three entries A, B and C become "A,B E C", two become "A E B", and a single one is returned
// unchanged. No blank is added after the comma because the descriptions bring their own.
QString Referente(const QStringList& descricoes)
{
    QString out;
    for (int i = 0; i < descricoes.size(); ++i) {
        out += descricoes[i];
        if (i < descricoes.size() - 2) out += QLatin1Char(',');
        else if (i == descricoes.size() - 2) out += QStringLiteral(" E ");
    }
    return out;
}

Currency Valor(const TParcela& p, bool cobrarJuros, rtl::TDateTime hoje)
{
    // A fiscal value of zero counts as not given.
    if (p.VlFiscal > Currency()) return p.VlFiscal;
    if (p.Aberta) {
        Currency v = p.VlParcela;
        // Whole days are compared, so a row due today bears no interest at any hour. With 100.00
        // and 5.00 interest, due yesterday gives 105.00 and due today gives 100.00.
        if (cobrarJuros && rtl::DateOf(p.DtVencimento) < rtl::DateOf(hoje)) v += p.VlJuros;
        return v;
    }
    // 120.00 paid in cash with 20.00 of change gives 100.00.
    return p.Dinheiro + p.Banco + p.CartaoCredito + p.Boleto + p.CredCli + p.Deposito + p.Cheque - p.TrocoDinheiro -
           p.TrocoCheque - p.TrocoCredito - p.TrocoBanco;
}

QString Endereco(const TEndereco& e)
{
    auto pc = [](const QString& s) { return FuncoesU::ProperCase(s.trimmed()).trimmed(); };
    QString a = pc(e.Endereco);
    // A blank number is written out as "S/N", so the street is always followed by something.
    a += e.Nr.trimmed().isEmpty() ? QStringLiteral(", S/N") : QStringLiteral(", ") + pc(e.Nr);
    if (!e.Referencia.trimmed().isEmpty()) a += QStringLiteral(" - ") + pc(e.Referencia);
    // The BairroNome text wins over Bairro, which serves only when the former is blank.
    const QString bairro = !e.BairroNome.trimmed().isEmpty() ? e.BairroNome : e.Bairro;
    if (!bairro.trimmed().isEmpty()) a += QStringLiteral(" - ") + pc(bairro);
    // The state appears only together with a municipality and keeps its case, as it bypasses `pc`.
    if (!e.Municipio.trimmed().isEmpty())
        a += QStringLiteral(" - ") + pc(e.Municipio) + QLatin1Char('/') + e.Uf.trimmed();
    return a;
}

// The day has no leading zero: "5 de Março de 2024" follows the city.
QString Localidade(const QString& cidade, rtl::TDateTime data)
{
    return FuncoesU::ProperCase(cidade) + QStringLiteral(", ") + QString::number(rtl::DayOf(data)) +
           QStringLiteral(" de ") + Mes(data) + QStringLiteral(" de ") + QString::number(rtl::YearOf(data));
}

QString Pagamentos(const TPagamentos& p, bool normal, const QString& ramo)
{
    const std::pair<const char*, Currency> linhas[] = {
        {"PAGO EM DINHEIRO: ", p.Dinheiro},
        {"CARTÃO CRÉDITO: ", p.CartaoCredito},
        {"CARTÃO DÉBITO: ", p.CartaoDebito},
        {"BOLETO: ", p.Boleto},
        {"DEPÓSITO: ", p.Deposito},
        {"PAGO EM CRÉDITO ANTERIOR: ", p.CredCli},
        {"PAGO EM CHEQUE: ", p.Cheque},
        {"TROCO EM DINHEIRO: ", p.TrocoDinheiro},
        {"TROCO EM CRÉDITO: ", p.TrocoCredito},
        {"TROCO EM CHEQUE: ", p.TrocoCheque},
        {"VALOR RESTANTE : ", p.Restante},
    };
    QString body;
    // Zero and negative amounts get no line.
    for (const auto& [label, v] : linhas)
        if (v > Currency()) body += kCr + QString::fromUtf8(label) + Dinheiro(v);
    // TotalParcelas alone does not open the section, since it is not among the lines tested.
    if (body.isEmpty()) return QString();
    // The full stop ends the description this section is appended to.
    QString out = ramo == QLatin1String("ESTACIONAMENTO") ? QString() : QStringLiteral(".");
    out += QString(kCr) + kCr + QStringLiteral("FORMA DE PAGAMENTO:");
    if (normal) out += kCr + QStringLiteral("TOTAL PARCELAS: ") + Dinheiro(p.TotalParcelas);
    return out + body;
}

QStringList Cheques(const QList<TCheque>& cheques)
{
    QStringList out;
    // A blank bank detail drops its label and dash as well. Both check digits use the same label,
    // so their place after the agency or the account tells them apart.
    for (const TCheque& c : cheques) {
        QString l;
        if (!c.Agencia.trimmed().isEmpty()) l += QStringLiteral("Ag.:") + c.Agencia.trimmed() + QStringLiteral(" - ");
        if (!c.DigitoAgencia.trimmed().isEmpty())
            l += QStringLiteral("Díg.:") + c.DigitoAgencia.trimmed() + QStringLiteral(" - ");
        if (!c.Conta.trimmed().isEmpty()) l += QStringLiteral("C.C.:") + c.Conta.trimmed() + QStringLiteral(" - ");
        if (!c.DigitoConta.trimmed().isEmpty())
            l += QStringLiteral("Díg.:") + c.DigitoConta.trimmed() + QStringLiteral(" - ");
        // A date of 0 means none and leaves the place after its label empty.
        l += QStringLiteral("CHEQUE Nº ") + c.Numero + QStringLiteral(" DT.PRÉ. ") +
             (c.Predatado != 0 ? rtl::DateToStr(c.Predatado) : QString()) + QStringLiteral(" VLR. ") +
             rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c.Valor) + QStringLiteral(" BANCO ") + c.Banco +
             QStringLiteral(" TITULAR ") + c.Titular;
        out << l;
    }
    while (out.size() < 4) out << QString();
    return out;
}

} // namespace ReciboCamposRules
