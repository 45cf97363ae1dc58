// What the portrait DANFSE prints, without the report.

#include "fiscal/prints/DANFSeRLRetratoRules.h"

#include "fiscal/nfse/RvdNFSe.h"
#include "platform/rvd/RvdUtil.h"

#include <QRegularExpression>

namespace danfse {

using namespace nfse;

// Plain functions over the NFS-e and the component's fallback values: they return texts, lines or
// amounts and keep no state, so they can be called in any order. The formatters at the top feed
// the box builders below them. Provider and Taker take a field from the NFS-e first and, where a
// fallback exists, from the component when it is empty. OtherInformation and QrAddress both read
// OutrasInformacoes, one for the printed lines and the other for a link.
QString Competencia(const QString& c)
{
    const qsizetype n = c.size();
    // The length tells the layout: six characters are year and month, so "202403" gives "03/2024";
    // seven pass unchanged.
    if (n == 6) return c.mid(4, 2) + QLatin1Char('/') + c.left(4);
    if (n == 7) return c;
    // Day first: "15/03/2024" gives "03/2024". The size test must stay ahead of c[2], which would
    // otherwise index past a short text.
    if (n >= 10 && (c[2] == u'/' || c[2] == u'-')) return c.mid(3, 7);
    // What is left is read as year first: "2024-03-15" gives "03/2024".
    return c.mid(5, 2) + QLatin1Char('/') + c.left(4);
}

QString NumeroNota(const QString& numero)
{
    bool ok = false;
    const qlonglong v = numero.trimmed().toLongLong(&ok);
    // Converting first drops leading zeros, so "000123" and "123" print alike. A number above 11
    // digits is not cut, as rightJustified only pads.
    return QString::number(ok ? v : 0).rightJustified(11, u'0');
}

QString Money(const rtl::Currency& v) { return rvd::FormatFloatBr(v.ToDouble(), QStringLiteral(",0.00")); }

QString ItemNumber(double v) { return rvd::FormatFloatBr(v, QStringLiteral(",0.00")); }

// 0.05 and 5 both print "5,00". The bounds are exclusive, so 1 is already one per cent and prints
// "1,00".
QString Aliquota(double a) { return rvd::FormatFloatBr(a > 0 && a < 1 ? a * 100 : a, QStringLiteral(",0.00")); }

QString DataHora(rtl::TDateTime d)
{
    // In this format "nn" is the minutes; "mm" is the month.
    return d != 0 ? rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), d) : QString();
}

// The test counts digits, so a text with only punctuation also prints empty.
QString Cnpj(const QString& s) { return rvd::OnlyNumber(s).isEmpty() ? QString() : rvd::FormatarCNPJ(s); }

QString TakerCpfCnpj(const QString& s)
{
    if (rvd::OnlyNumber(s).isEmpty()) return QString();
    return s.size() > 11 ? rvd::FormatarCNPJ(s) : rvd::FormatarCPF(s);
}

QString Cep(const QString& s) { return rvd::FormatarCEP(s); }

QString Fone(const QString& s) { return s.isEmpty() ? QString() : rvd::FormatarFone(s); }

// Only a zero-length text gives way: one made of blanks still wins over the fallback.
QString Or(const QString& a, const QString& b) { return a.isEmpty() ? b : a; }

namespace {

// The separators are fixed: with an empty number the text still carries ", " and " - " around the
// gap.
QString Address(const TEndereco& e)
{
    return e.Endereco.trimmed() + QStringLiteral(", ") + e.Numero.trimmed() + QStringLiteral(" - ") +
           e.Bairro.trimmed() + QStringLiteral(" - CEP: ") + Cep(e.CEP);
}

} // namespace

TPartyBox Provider(const TNFSe& n, const TRvdNFSeDANFSeClass& d)
{
    const TDadosPrestador& p = n.PrestadorServico;
    TPartyBox b;
    b.Nome = Or(p.RazaoSocial, d.RazaoSocial);
    // Reached only when both company names are empty, so the trade name is what can still fill the
    // box.
    if (b.Nome.isEmpty()) b.Nome = Or(p.NomeFantasia, d.RazaoSocial);
    b.CpfCnpj = Cnpj(p.IdentificacaoPrestador.Cnpj);
    b.InscMunicipal = Or(p.IdentificacaoPrestador.InscricaoMunicipal, d.InscMunicipal);
    // The street alone decides. Without it the component's address is printed whole, and the
    // number, district and CEP of the NFS-e are not mixed in.
    b.Endereco = p.Endereco.Endereco.isEmpty() ? d.Endereco.trimmed() : Address(p.Endereco);
    b.Complemento = Or(p.Endereco.Complemento, d.Complemento);
    b.Municipio = p.Endereco.xMunicipio.isEmpty()
                      ? d.Municipio
                      : p.Endereco.CodigoMunicipio + QStringLiteral(" - ") + p.Endereco.xMunicipio;
    b.UF = Or(p.Endereco.UF, d.UF);
    b.Telefone = p.Contato.Telefone.isEmpty() ? Fone(d.Fone) : Fone(p.Contato.Telefone);
    b.Email = Or(p.Contato.Email, d.EMail_Prestador);
    b.InscEstadual = Or(n.Tomador.IdentificacaoTomador.InscricaoEstadual, d.T_InscEstadual);
    return b;
}

// Name, tax id, municipality and UF come from the NFS-e alone; the other fields fall back to the
// component.
TPartyBox Taker(const TNFSe& n, const TRvdNFSeDANFSeClass& d)
{
    const TDadosTomador& t = n.Tomador;
    TPartyBox b;
    b.Nome = t.RazaoSocial;
    b.CpfCnpj = TakerCpfCnpj(t.IdentificacaoTomador.CpfCnpj);
    b.InscMunicipal = Or(t.IdentificacaoTomador.InscricaoMunicipal, d.T_InscMunicipal);
    b.InscEstadual = Or(t.IdentificacaoTomador.InscricaoEstadual, d.T_InscEstadual);
    // Unlike the provider's box, the fallback street is still followed by the CEP of the NFS-e.
    b.Endereco = t.Endereco.Endereco.isEmpty()
                     ? d.T_Endereco.trimmed() + QStringLiteral(" - CEP: ") + Cep(t.Endereco.CEP)
                     : Address(t.Endereco);
    b.Complemento = Or(t.Endereco.Complemento, d.T_Complemento);
    b.Municipio = t.Endereco.CodigoMunicipio + QStringLiteral(" - ") + t.Endereco.xMunicipio;
    b.UF = t.Endereco.UF;
    b.Telefone = t.Contato.Telefone.isEmpty() ? Fone(d.T_Fone) : Fone(t.Contato.Telefone);
    b.Email = Or(t.Contato.Email, d.T_Email);
    return b;
}

QString StubProvider(const TNFSe& n, const TRvdNFSeDANFSeClass& d)
{
    return Or(n.PrestadorServico.RazaoSocial, d.RazaoSocial);
}

// The total here is ValorLiquidoNfse, while PdfKeywords gives ValorServicos, so the two may differ
// for the same NFS-e.
QString StubLine(const TNFSe& n)
{
    return QStringLiteral("Emissão:") +
           (n.DataEmissao != 0 ? rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), n.DataEmissao) : QString()) +
           QStringLiteral("-Tomador:") + n.Tomador.RazaoSocial + QStringLiteral("-Total:") +
           Money(n.Servico.Valores.ValorLiquidoNfse);
}

TServiceCode ServiceCode(const TNFSe& n, const QString& atividade)
{
    TServiceCode s;
    // The description decides, not the item code. With it, the activity becomes a prefixed line
    // above; without it, the activity takes over the box and its caption; with neither, the box
    // stays hidden.
    if (!n.Servico.DescricaoItemListaServico.isEmpty()) {
        s.Visible = true;
        if (!atividade.isEmpty()) s.Lines << QStringLiteral("Atividade: ") + atividade;
        s.Lines << n.Servico.ItemListaServico + QStringLiteral(" - ") + n.Servico.DescricaoItemListaServico;
    } else if (!atividade.isEmpty()) {
        s.Visible = true;
        s.Caption = QStringLiteral("Atividade:");
        s.Lines << atividade;
    }
    return s;
}

QString ReplaceMarker(QString text, const QString& marker)
{
    // An empty pattern matches between all characters, so without this return breaks would be
    // inserted throughout the text.
    if (marker.isEmpty()) return text;
    // Escaping keeps the marker literal: a "|" would otherwise mean alternation.
    const QRegularExpression re(QRegularExpression::escape(marker), QRegularExpression::CaseInsensitiveOption);
    return text.replace(re, QStringLiteral("\r\n"));
}

QStringList SemicolonLines(const QString& text)
{
    // split on an empty text would give one empty line instead of none. Inside a text empty pieces
    // are kept: "a;;b" gives three lines.
    if (text.isEmpty()) return {};
    return text.split(u';');
}

QStringList OtherInformation(const TNFSe& n, const QString& fallback)
{
    return SemicolonLines(Or(n.OutrasInformacoes, fallback));
}

QString QrAddress(const TNFSe& n)
{
    // The lower-case copies serve only for searching; the result is cut from the original text,
    // since letter case can matter in an address.
    const QString link = n.Link.toLower(), outras = n.OutrasInformacoes.toLower();
    if (!outras.contains(QStringLiteral("http://")) && !link.contains(QStringLiteral("http://")) &&
        !link.contains(QStringLiteral("https://")))
        return QString();
    qsizetype p = link.indexOf(QStringLiteral("http://"));
    if (p >= 0) return n.Link.mid(p).trimmed();
    p = link.indexOf(QStringLiteral("https://"));
    if (p >= 0) return n.Link.mid(p).trimmed();
    return n.OutrasInformacoes.mid(outras.indexOf(QStringLiteral("http://"))).trimmed();
}

rtl::Currency FederalRetentions(const TValores& v)
{
    return v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
}

QString PdfTitle(const TNFSe& n) { return QStringLiteral("NFSe - ") + n.Numero; }

// The taker's tax id goes in as stored, without the mask the printed box gets.
QString PdfKeywords(const TNFSe& n)
{
    return QStringLiteral("Número:") + n.Numero + QStringLiteral("; Data de emissão: ") +
           (n.DataEmissao != 0 ? rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), n.DataEmissao) : QString()) +
           QStringLiteral("; Tomador: ") + n.Tomador.RazaoSocial + QStringLiteral("; CNPJ: ") +
           n.Tomador.IdentificacaoTomador.CpfCnpj + QStringLiteral("; Valor total: ") +
           Money(n.Servico.Valores.ValorServicos);
}

} // namespace danfse
