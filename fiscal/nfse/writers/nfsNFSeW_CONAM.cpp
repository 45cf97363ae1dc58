// The CONAM RPS.

#include "fiscal/nfse/writers/nfsNFSeW_CONAM.h"

#include "fiscal/nfse/model/nfsNFSe.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

using dfe::tcDe2;
using dfe::tcStr;

// Writes one RPS as a Reg20Item record whose body GerarCorpo puts out in a fixed sequence:
// document data, amounts, taker, place of service, e-mails and federal taxes. GerarLocalPrestacao
// and GerarTributos are steps of that sequence and read the same NFSe object. The static helpers
// normalise text before it is written, and the unnamed-consumer test relies on the capitals that
// DocumentoTomador produces. Moldura hands out a static frame shared by the instances, so it holds
// layout settings only.
const TNFSeWClass::TMoldura* TNFSeW_CONAM::Moldura() const
{
    static const TMoldura m = [] {
        TMoldura r;
        r.DefinePrefixo = false;
        r.SeparadorDecimal = QLatin1Char(',');
        r.Raiz = QStringLiteral("Reg20Item");
        r.AjustarRegistros = false;
        return r;
    }();
    return &m;
}

QString TNFSeW_CONAM::Maiusculas(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

QString TNFSeW_CONAM::Cidade(const QString& s)
{
    return Maiusculas(QString(s).replace(QLatin1Char('\''), QLatin1Char(' ')));
}

// Strips just the three punctuation marks, so words survive as well as numbers:
// "12.345.678/0001-00" becomes "12345678000100", which fits the 14 characters of CpfCnpTom, and
// "Consumidor" becomes "CONSUMIDOR". Blanks are not trimmed.
QString TNFSeW_CONAM::DocumentoTomador(const QString& s)
{
    QString r = s;
    r.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
    return Maiusculas(r);
}

void TNFSeW_CONAM::GerarCorpo()
{
    const TNFSe& n = *NFSe;
    const TValores& v = n.Servico.Valores;
    const TDadosTomador& t = n.Tomador;
    const TEndereco& e = t.Endereco;
    const QString documento = DocumentoTomador(t.IdentificacaoTomador.CpfCnpj);
    // A sale to an unnamed consumer takes the provider's city.
    const bool consumidor = documento == QLatin1String("CONSUMIDOR");
    CampoSimples(tcStr, "TipoNFS", 1, 3, 1,
                 n.IdentificacaoRps.Tipo == TnfseTipoRPS::trRps ? QStringLiteral("RPS") : QStringLiteral("RPC"));
    CampoSimples(tcStr, "NumRps", 1, 9, 1, n.IdentificacaoRps.Numero, "Numero do RPS");
    // An empty series is sent as "001"; a given one goes unchanged, without padding.
    CampoSimples(tcStr, "SerRps", 1, 3, 1,
                 n.IdentificacaoRps.Serie.isEmpty() ? QStringLiteral("001") : n.IdentificacaoRps.Serie, "Serie do RPS");
    CampoSimples(tcStr, "DtEmi", 1, 10, 1, rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), n.DataEmissaoRps));
    // Tested against irNaoRetido, so any value other than that one is reported as "SIM".
    CampoSimples(tcStr, "RetFonte", 1, 3, 1,
                 v.IssRetido == TnfseIssRetido::irNaoRetido ? QStringLiteral("NAO") : QStringLiteral("SIM"));
    CampoSimples(tcStr, "CodSrv", 1, 5, 1, n.Servico.ItemListaServico);
    // Semicolons in the description serve as line separators and are replaced by QuebradeLinha.
    // The replacement works on a copy because the document is const here; DiscrDed is treated the
    // same way.
    CampoSimples(tcStr, "DiscrSrv", 1, 4000, 1,
                 QString(n.Servico.Discriminacao).replace(QLatin1Char(';'), QuebradeLinha));
    CampoSimples(tcDe2, "VlNFS", 1, 16, 2, Reais(v.ValorServicos));
    CampoSimples(tcDe2, "VlDed", 1, 16, 2, Reais(v.ValorDeducoes));
    CampoSimples(tcStr, "DiscrDed", 1, 4000, 1,
                 QString(v.JustificativaDeducao).replace(QLatin1Char(';'), QuebradeLinha));
    CampoSimples(tcDe2, "VlBasCalc", 1, 16, 2, Reais(v.BaseCalculo));
    CampoSimples(tcDe2, "AlqIss", 1, 5, 2, v.Aliquota);
    CampoSimples(tcDe2, "VlIss", 1, 16, 2, Reais(v.ValorIss));
    CampoSimples(tcDe2, "VlIssRet", 1, 16, 2, Reais(v.ValorIssRetido));
    CampoSimples(tcStr, "CpfCnpTom", 1, 14, 1, documento);
    CampoSimples(tcStr, "RazSocTom", 1, 60, 1, t.RazaoSocial);
    CampoSimples(tcStr, "TipoLogtom", 1, 10, 1, e.TipoLogradouro);
    CampoSimples(tcStr, "LogTom", 1, 60, 1, e.Endereco);
    CampoSimples(tcStr, "NumEndTom", 1, 10, 1, e.Numero);
    CampoSimples(tcStr, "ComplEndTom", 1, 60, 0, e.Complemento);
    CampoSimples(tcStr, "BairroTom", 1, 60, 1, e.Bairro);
    const TEndereco& p = n.PrestadorServico.Endereco;
    // For the consumer only the city and the state are taken from the provider; street, number,
    // district and postal code still come from the taker's address.
    CampoSimples(tcStr, "MunTom", 1, 60, 1, Cidade(consumidor ? p.xMunicipio : e.xMunicipio));
    CampoSimples(tcStr, "SiglaUFTom", 1, 2, 1, consumidor ? p.UF : e.UF);
    CampoSimples(tcStr, "CepTom", 1, 8, 1, rvd::OnlyNumber(e.CEP));
    // Keeps the last eight digits, which drops the area code: "(11) 3333-4444" is reduced to
    // "1133334444" and goes out as "33334444".
    CampoSimples(tcStr, "Telefone", 0, 10, 1, rvd::OnlyNumber(t.Contato.Telefone).right(8));
    CampoSimples(tcStr, "InscricaoMunicipal", 1, 20, 1, t.IdentificacaoTomador.InscricaoMunicipal);
    GerarLocalPrestacao();
    CampoSimples(tcStr, "Email1", 1, 120, 1, t.Contato.Email);
    for (int i = 0; i < n.email().Count(); ++i) {
        // Email1 is the taker's own address, so the extra ones are numbered from 2: index 0 gives
        // Email2. The byte array must stay a named local, since CampoSimples receives a pointer
        // into it.
        const QByteArray tag = "Email" + QByteArray::number(i + 2);
        CampoSimples(tcStr, tag.constData(), 1, 120, 1, n.email()[i].Email);
    }
    GerarTributos();
}

void TNFSeW_CONAM::GerarLocalPrestacao()
{
    const TNFSe& n = *NFSe;
    // Only llpPrestador selects the provider's address; any other value takes the taker's.
    const bool prestador = n.LogradouLocalPrestacaoServico == TnfseLogradouroLocalPrestacaoServico::llpPrestador;
    const TEndereco& l = prestador ? n.PrestadorServico.Endereco : n.Tomador.Endereco;
    CampoSimples(tcStr, "TipoLogLocPre", 1, 10, 1, l.TipoLogradouro);
    CampoSimples(tcStr, "LogLocPre", 1, 60, 1, l.Endereco);
    CampoSimples(tcStr, "NumEndLocPre", 1, 10, 1, l.Numero);
    CampoSimples(tcStr, "ComplEndLocPre", 1, 60, 0, l.Complemento);
    CampoSimples(tcStr, "BairroLocPre", 1, 60, 1, l.Bairro);
    CampoSimples(tcStr, "MunLocPre", 1, 60, 1, Cidade(l.xMunicipio));
    CampoSimples(tcStr, "SiglaUFLocpre", 1, 2, 1, l.UF);
    CampoSimples(tcStr, "CepLocPre", 1, 8, 1, rvd::OnlyNumber(l.CEP));
}

void TNFSeW_CONAM::GerarTributos()
{
    const TValores& v = NFSe->Servico.Valores;
    // The order of this table is the order of the items in the output. The longest name, "COFINS",
    // just fills the six characters allowed for TributoSigla.
    const struct {
        const char* sigla;
        Currency aliquota, valor;
    } tributos[] = {{"PIS", v.AliquotaPis, v.ValorPis},
                    {"COFINS", v.AliquotaCofins, v.ValorCofins},
                    {"CSLL", v.AliquotaCsll, v.ValorCsll},
                    {"INSS", v.AliquotaInss, v.ValorInss},
                    {"IR", v.AliquotaIr, v.ValorIr}};
    bool algum = false;
    // A first pass looks for a positive rate, because Reg30 must not be opened when it would stay
    // empty. The rate alone decides, not the amount: with PIS at 0.65, IR at 1.50 and the others
    // at zero, the group gets two items.
    for (const auto& t : tributos) algum = algum || t.aliquota > Currency();
    if (!algum) return;
    Grupo("Reg30");
    for (const auto& t : tributos) {
        // The exact opposite of the test above, so an opened Reg30 holds at least one item.
        if (t.aliquota <= Currency()) continue;
        Grupo("Reg30Item");
        CampoSimples(tcStr, "TributoSigla", 1, 6, 1, QString::fromLatin1(t.sigla));
        CampoSimples(tcDe2, "TributoAliquota", 1, 5, 2, t.aliquota.ToDouble());
        CampoSimples(tcDe2, "TributoValor", 1, 16, 2, Reais(t.valor));
        Grupo("/Reg30Item");
    }
    Grupo("/Reg30");
}

} // namespace nfse
