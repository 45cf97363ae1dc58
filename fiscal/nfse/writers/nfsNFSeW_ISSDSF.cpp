// The ISSDSF RPS and its signature.

#include "fiscal/nfse/writers/nfsNFSeW_ISSDSF.h"

#include "fiscal/core/ssl/RvdDFeOpenSSL.h"
#include "fiscal/nfse/MunicipalityCodes.h"
#include "fiscal/nfse/model/nfsNFSe.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <QBuffer>

#include <limits>

namespace nfse {

using dfe::tcDatHor;
using dfe::tcDe2;
using dfe::tcDe4;
using dfe::tcInt;
using dfe::tcStr;
using enum TnfseProvedor;

namespace {

// Every status other than cancelled counts as normal. Both the signed text and SituacaoRPS take
// the letter from here, so the two agree.
QString CodigoSituacao(TnfseStatusRPS s)
{
    return s == TnfseStatusRPS::srCancelado ? QStringLiteral("C") : QStringLiteral("N");
}

// The letters of the TipoRecolhimento element. Substitution has no letter and gives an empty text.
QString CodigoRecolhimento(TnfseIssRetido r)
{
    switch (r) {
    case TnfseIssRetido::irNaoRetido: return QStringLiteral("A");
    case TnfseIssRetido::irRetido: return QStringLiteral("R");
    case TnfseIssRetido::irSubstituicao: break;
    }
    return QString();
}

// Kept apart from CodigoRecolhimento because the same choice has other letters in the signed text:
// N and S there, A and R in the XML.
QString LetraRetido(TnfseIssRetido r)
{
    switch (r) {
    case TnfseIssRetido::irNaoRetido: return QStringLiteral("N");
    case TnfseIssRetido::irRetido: return QStringLiteral("S");
    case TnfseIssRetido::irSubstituicao: break;
    }
    return QString();
}

// These words are the element's value, not a label for display. No kind of deduction gives an
// empty text.
QString CodigoDeducaoPor(TnfseDeducaoPor d)
{
    switch (d) {
    case TnfseDeducaoPor::dpPercentual: return QStringLiteral("Percentual");
    case TnfseDeducaoPor::dpValor: return QStringLiteral("Valor");
    case TnfseDeducaoPor::dpNenhum: break;
    }
    return QString();
}

// The texts go into the XML as they stand, without accents, so a change of spelling here changes
// what is sent.
QString CodigoTipoDeducao(TnfseTipoDeducao t)
{
    switch (t) {
    case TnfseTipoDeducao::tdMateriais: return QStringLiteral("Despesas com Materiais");
    case TnfseTipoDeducao::tdSubempreitada: return QStringLiteral("Despesas com Subempreitada");
    case TnfseTipoDeducao::tdValor: return QStringLiteral("Deducao de Valor");
    case TnfseTipoDeducao::tdNenhum: break;
    }
    return QString();
}

// An amount in cents as digits only: the provider takes the digits, so a negative one loses its sign.
QString Centavos(Currency c)
{
    // Formatting with exactly two decimals first is what makes the bare digits count cents: 1234.5
    // becomes 1234.50, then 123450, then 000000000123450. Which decimal separator the formatting
    // uses does not matter, since OnlyNumber drops it.
    return rvd::PadLeft(rvd::OnlyNumber(rtl::FormatCurr(QStringLiteral("#0.00"), c)), 15, QLatin1Char('0'));
}

// The area code (three digits of eleven, two of ten, none otherwise) and the last eight digits.
struct TTelefone {
    QString ddd, numero;
};

// Works on the digits alone, so brackets, blanks and dashes are harmless: "(11) 2345-6789" has ten
// digits and gives 11 and 23456789. With eight digits or fewer the area code is empty and the
// number is whatever digits there are; an empty phone gives two empty parts.
TTelefone DividirTelefone(const QString& telefone)
{
    const QString d = rvd::OnlyNumber(telefone);
    TTelefone t;
    if (d.length() == 11) t.ddd = d.left(3);
    else if (d.length() == 10) t.ddd = d.left(2);
    t.numero = d.right(8);
    return t;
}

} // namespace

// No Raiz is set, because GerarCorpo opens and closes the RPS root itself to attach the
// identifier, which ExigeIdentificador demands. Built once and shared by all writers of this
// class, so it takes nothing from a note.
const TNFSeWClass::TMoldura* TNFSeW_ISSDSF::Moldura() const
{
    static const TMoldura m = [] {
        TMoldura r;
        r.DefinePrefixo = false;
        r.RegraID = TRegraID::NumeroRps;
        r.ExigeIdentificador = true;
        return r;
    }();
    return &m;
}

// The layout has no namespace prefix, whatever Prefixo4 holds.
void TNFSeW_ISSDSF::AplicarOpcoes() { Gerador.Prefixo.clear(); }

// Joins the signed values in fixed columns without separators, so order and padding carry the
// meaning: 11 for the registration, 5 for the series, 12 for the number, 8 for the date, tax
// letter, blank, status, withholding letter, two amounts of 15, 10 for the CNAE and 14 for the
// taker. The first amount is net of deductions: 1000.00 with 200.00 deducted gives 000000000080000
// and then 000000000020000.
QString TNFSeW_ISSDSF::TextoAssinatura() const
{
    const TNFSe& n = *NFSe;
    const TValores& v = n.Servico.Valores;
    const QChar zero = QLatin1Char('0');
    return rvd::PadLeft(n.Prestador.InscricaoMunicipal.trimmed(), 11, zero) +
           rvd::PadRight(n.IdentificacaoRps.Serie, 5) + rvd::PadLeft(n.IdentificacaoRps.Numero.trimmed(), 12, zero) +
           rtl::FormatDateTime(QStringLiteral("yyyymmdd"), n.DataEmissaoRps) +
           NfseTributacaoToLetter(n.Servico.Tributacao) + QLatin1Char(' ') + CodigoSituacao(n.Status) +
           LetraRetido(v.IssRetido) + Centavos(v.ValorServicos - v.ValorDeducoes) + Centavos(v.ValorDeducoes) +
           rvd::PadLeft(rvd::OnlyNumber(n.Servico.CodigoCnae), 10, zero) +
           rvd::PadLeft(rvd::OnlyNumber(n.Tomador.IdentificacaoTomador.CpfCnpj), 14, zero);
}

// The value is the SHA-1 digest of TextoAssinatura in lower-case hexadecimal, 40 characters for
// its 20 bytes. If the digest cannot be computed the result is empty, and the Assinatura element
// has no value.
QString TNFSeW_ISSDSF::Assinatura() const
{
    // Latin-1 gives one byte per character, which keeps the fixed columns. The buffer reads this
    // array through a pointer, so the array must outlive it and stay unchanged while the digest is
    // taken.
    QByteArray texto = TextoAssinatura().toLatin1();
    QBuffer buffer(&texto);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<QByteArray> resumo = dfe::CalcHashOpenSSL(&buffer, QStringLiteral("sha1"), nullptr);
    return resumo ? QString::fromLatin1(resumo->toHex()) : QString();
}

// Turns the text of an IBGE code into the SIAFI code and also hands the parsed IBGE number back
// through the pointer, which the callers need to look up the city name. The pointer must not be
// null; on a code that cannot be used it receives 0.
QString TNFSeW_ISSDSF::CodigoSiafi(const QString& ibge, int* codigo)
{
    bool ok = false;
    // Parsed into 64 bits so that a number too large for an int is still seen and rejected below,
    // instead of being cut by the conversion.
    const qlonglong c = ibge.trimmed().toLongLong(&ok);
    *codigo = 0;
    // An empty or non-numeric code writes the empty required element with its alert.
    if (!ok || c < std::numeric_limits<int>::min() || c > std::numeric_limits<int>::max()) return QString();
    *codigo = int(c);
    return IbgeCodeToSiafiCode(*codigo);
}

// Writes the whole RPS, root included. The elements lie flat under the root except for the
// deductions and items, which have groups of their own, and the order of the calls is the order in
// the document.
void TNFSeW_ISSDSF::GerarCorpo()
{
    const TNFSe& n = *NFSe;
    // Stored in a member and written further down as SituacaoRPS; the signature works the letter
    // out again from the same status.
    Situacao = CodigoSituacao(n.Status);
    // The identifier is the note's ID behind a fixed "rps:", so an ID of 15 gives rps:15. The
    // attribute is part of the opening name, while the closing call names /RPS alone.
    Gerador.wGrupo(QStringLiteral("RPS") + AtributoXml(Identificador, QStringLiteral("rps:") + n.InfID.ID));
    Campo(tcStr, "#1", "Assinatura", 1, 2000, 1, Assinatura(), "");
    Campo(tcStr, "#2", "InscricaoMunicipalPrestador", 1, 11, 1, n.Prestador.InscricaoMunicipal, "");
    Campo(tcStr, "#3", "RazaoSocialPrestador", 1, 120, 1, n.PrestadorServico.RazaoSocial, "");
    Campo(tcStr, "#4", "TipoRPS", 1, 20, 1, QStringLiteral("RPS"), "");
    // An empty series is written as NF; the replaced RPS below gets the same default.
    const QString serie = n.IdentificacaoRps.Serie.isEmpty() ? QStringLiteral("NF") : n.IdentificacaoRps.Serie;
    Campo(tcStr, "#5", "SerieRPS", 1, 2, 1, serie, "");
    Campo(tcStr, "#6", "NumeroRPS", 1, 12, 1, n.IdentificacaoRps.Numero, "Numero do RPS");
    Campo(tcDatHor, "#7", "DataEmissaoRPS", 1, 21, 1, n.DataEmissaoRps, "");
    Campo(tcStr, "#8", "SituacaoRPS", 1, 1, 1, Situacao, "");
    // The three elements about a replaced RPS depend on its number alone; a series without a
    // number writes nothing.
    if (!n.RpsSubstituido.Numero.isEmpty()) {
        const QString serieSubst = n.RpsSubstituido.Serie.isEmpty() ? QStringLiteral("NF") : n.RpsSubstituido.Serie;
        Campo(tcStr, "#9", "SerieRPSSubstituido", 0, 2, 1, serieSubst, "");
        // The provider takes the replaced RPS number in both elements.
        Campo(tcStr, "#10", "NumeroNFSeSubstituida", 0, 2, 1, n.RpsSubstituido.Numero, "");
        Campo(tcStr, "#11", "NumeroRPSSubstituido", 0, 2, 1, n.RpsSubstituido.Numero, "");
    }
    // An empty value gives 99. Other text is trimmed and read as an integer, and text that is not
    // a number gives 0.
    Campo(tcInt, "#12", "SeriePrestacao", 1, 2, 1, n.SeriePrestacao.isEmpty() ? 99 : n.SeriePrestacao.trimmed().toInt(),
          "");
    GerarTomador();
    GerarServico();
    GerarContatos();
    // A cancelled RPS must state its reason, so the element is required with at least one
    // character; otherwise it is optional and may be empty.
    if (n.Status == TnfseStatusRPS::srCancelado)
        Campo(tcStr, "#58", "MotCancelamento", 1, 80, 1, n.MotivoCancelamento, "");
    else Campo(tcStr, "#58", "MotCancelamento", 0, 80, 0, n.MotivoCancelamento, "");
    Campo(tcStr, "#59", "CPFCNPJIntermediario", 0, 14, 0, rvd::OnlyNumber(n.IntermediarioServico.CpfCnpj), "");
    GerarDeducoes();
    GerarItens();
    Gerador.wGrupo(QStringLiteral("/RPS"));
}

// Writes the taker's elements directly under the root, without a group around them.
void TNFSeW_ISSDSF::GerarTomador()
{
    const TDadosTomador& t = NFSe->Tomador;
    Campo(tcStr, "#13", "InscricaoMunicipalTomador", 1, 11, 1, t.IdentificacaoTomador.InscricaoMunicipal, "");
    Campo(tcStr, "#14", "CPFCNPJTomador", 1, 14, 1, rvd::OnlyNumber(t.IdentificacaoTomador.CpfCnpj), "");
    Campo(tcStr, "#15", "RazaoSocialTomador", 1, 120, 1, t.RazaoSocial, "");
    // This writer serves more than one provider: the foreign document goes out for proIssDSF
    // alone, as CodigoServico in GerarServico does for proCTA.
    if (Provedor == proIssDSF)
        Campo(tcStr, "#16", "DocTomadorEstrangeiro", 0, 20, 1, t.IdentificacaoTomador.DocTomadorEstrangeiro, "");
    Campo(tcStr, "#17", "TipoLogradouroTomador", 0, 10, 1, t.Endereco.TipoLogradouro, "");
    Campo(tcStr, "#18", "LogradouroTomador", 1, 50, 1, t.Endereco.Endereco, "");
    Campo(tcStr, "#19", "NumeroEnderecoTomador", 1, 9, 1, t.Endereco.Numero, "");
    Campo(tcStr, "#20", "ComplementoEnderecoTomador", 1, 30, 0, t.Endereco.Complemento, "");
    Campo(tcStr, "#21", "TipoBairroTomador", 0, 10, 1, t.Endereco.TipoBairro, "");
    Campo(tcStr, "#22", "BairroTomador", 1, 50, 1, t.Endereco.Bairro, "");
    int codigo = 0;
    // This call also fills codigo, which the next statement needs for the city name, so the two
    // must keep their order.
    Campo(tcStr, "#23", "CidadeTomador", 1, 10, 1, CodigoSiafi(t.Endereco.CodigoMunicipio, &codigo), "");
    // The name in the address wins; when it is blank the name is looked up by the IBGE number,
    // which is 0 if the code could not be read.
    const QString nome = t.Endereco.xMunicipio.trimmed().isEmpty() ? IbgeCodeToCityName(codigo) : t.Endereco.xMunicipio;
    Campo(tcStr, "#24", "CidadeTomadorDescricao", 1, 50, 1, nome, "");
    Campo(tcStr, "#25", "CEPTomador", 1, 8, 1, rvd::OnlyNumber(t.Endereco.CEP), "");
    Campo(tcStr, "#26", "EmailTomador", 1, 60, 1, t.Contato.Email, "");
}

// Writes the activity, the place of service, the federal taxes and the description, again directly
// under the root. Amounts use tcDe2 and rates tcDe4.
void TNFSeW_ISSDSF::GerarServico()
{
    const TDadosServico& s = NFSe->Servico;
    const TValores& v = s.Valores;
    Campo(tcStr, "#27", "CodigoAtividade", 1, 9, 1, s.CodigoCnae, "");
    // The digits of the service code are read as a number: "14.01" gives 1401.
    if (Provedor == proCTA)
        Campo(tcInt, "#28", "CodigoServico", 4, 5, 1, rvd::OnlyNumber(s.ItemListaServico).toInt(), "");
    Campo(tcDe4, "#29", "AliquotaAtividade", 1, 11, 1, v.Aliquota, "");
    // Kept in a member like Situacao, and written by the next call. It must be set again for each
    // document, since it would otherwise hold the letter of the previous one.
    TipoRecolhimento = CodigoRecolhimento(v.IssRetido);
    Campo(tcStr, "#30", "TipoRecolhimento", 1, 1, 1, TipoRecolhimento, "");
    int codigo = 0;
    // As for the taker, the call fills codigo for the line after it. Here the name comes from the
    // lookup in every case, not from a text in the note.
    Campo(tcStr, "#31", "MunicipioPrestacao", 1, 10, 1, CodigoSiafi(s.CodigoMunicipio, &codigo), "");
    Campo(tcStr, "#32", "MunicipioPrestacaoDescricao", 1, 30, 1, IbgeCodeToCityName(codigo), "");
    Campo(tcStr, "#33", "Operacao", 1, 1, 1, NfseOperacaoToLetter(s.Operacao), "");
    Campo(tcStr, "#34", "Tributacao", 1, 1, 1, NfseTributacaoToLetter(s.Tributacao), "");
    Campo(tcDe2, "#35", "ValorPIS", 1, 15, 1, Reais(v.ValorPis), "");
    Campo(tcDe2, "#36", "ValorCOFINS", 1, 15, 1, Reais(v.ValorCofins), "");
    Campo(tcDe2, "#37", "ValorINSS", 1, 15, 1, Reais(v.ValorInss), "");
    Campo(tcDe2, "#38", "ValorIR", 1, 15, 1, Reais(v.ValorIr), "");
    Campo(tcDe2, "#39", "ValorCSLL", 1, 15, 1, Reais(v.ValorCsll), "");
    Campo(tcDe4, "#40", "AliquotaPIS", 1, 6, 1, v.AliquotaPis.ToDouble(), "");
    Campo(tcDe4, "#41", "AliquotaCOFINS", 1, 6, 1, v.AliquotaCofins.ToDouble(), "");
    Campo(tcDe4, "#42", "AliquotaINSS", 1, 6, 1, v.AliquotaInss.ToDouble(), "");
    Campo(tcDe4, "#43", "AliquotaIR", 1, 6, 1, v.AliquotaIr.ToDouble(), "");
    Campo(tcDe4, "#44", "AliquotaCSLL", 1, 6, 1, v.AliquotaCsll.ToDouble(), "");
    Campo(tcStr, "#45", "DescricaoRPS", 1, 1500, 1, NFSe->OutrasInformacoes, "");
}

// Provider and taker phones go through the same split, so both follow the same rules for the area
// code. The phones come from the contact data in PrestadorServico and Tomador.
void TNFSeW_ISSDSF::GerarContatos()
{
    const TTelefone prestador = DividirTelefone(NFSe->PrestadorServico.Contato.Telefone);
    const TTelefone tomador = DividirTelefone(NFSe->Tomador.Contato.Telefone);
    Campo(tcStr, "#46", "DDDPrestador", 0, 3, 1, prestador.ddd, "");
    Campo(tcStr, "#47", "TelefonePrestador", 0, 8, 1, prestador.numero, "");
    Campo(tcStr, "#48", "DDDTomador", 0, 3, 1, tomador.ddd, "");
    Campo(tcStr, "#49", "TelefoneTomador", 0, 8, 1, tomador.numero, "");
}

void TNFSeW_ISSDSF::GerarDeducoes()
{
    const TDeducaoCollection& deducoes = NFSe->Servico.Deducao;
    // Without deductions the whole group is absent, not empty; GerarItens treats an empty item
    // list the same way.
    if (deducoes.Count() == 0) return;
    Gerador.wGrupo(QStringLiteral("Deducoes"));
    for (int i = 0; i < deducoes.Count(); ++i) {
        const TDeducaoCollectionItem& d = deducoes[i];
        Gerador.wGrupo(QStringLiteral("Deducao"));
        // A deduction of kind dpNenhum or tdNenhum still gets its Deducao group, with an empty
        // text passed for the element concerned.
        Campo(tcStr, "#60", "DeducaoPor", 1, 20, 1, CodigoDeducaoPor(d.DeducaoPor), "");
        Campo(tcStr, "#61", "TipoDeducao", 0, 255, 1, CodigoTipoDeducao(d.TipoDeducao), "");
        Campo(tcStr, "#62", "CPFCNPJReferencia", 0, 14, 1, rvd::OnlyNumber(d.CpfCnpjReferencia), "");
        Campo(tcStr, "#63", "NumeroNFReferencia", 0, 10, 1, d.NumeroNFReferencia, "");
        Campo(tcDe2, "#64", "ValorTotalReferencia", 0, 18, 1, Reais(d.ValorTotalReferencia), "");
        Campo(tcDe2, "#65", "PercentualDeduzir", 0, 18, 1, Reais(d.PercentualDeduzir), "");
        Campo(tcDe2, "#66", "ValorDeduzir", 0, 8, 1, Reais(d.ValorDeduzir), "");
        Gerador.wGrupo(QStringLiteral("/Deducao"));
    }
    Gerador.wGrupo(QStringLiteral("/Deducoes"));
}

// Writes one Item for each entry of the service's list. Unit value and total both come from the
// entry; the total is not worked out here from the quantity.
void TNFSeW_ISSDSF::GerarItens()
{
    const TItemServicoCollection& itens = NFSe->Servico.ItemServico;
    if (itens.Count() == 0) return;
    Gerador.wGrupo(QStringLiteral("Itens"));
    for (int i = 0; i < itens.Count(); ++i) {
        const TItemServicoCollectionItem& it = itens[i];
        Gerador.wGrupo(QStringLiteral("Item"));
        Campo(tcStr, "#67", "DiscriminacaoServico", 1, 80, 1, it.Descricao, "");
        Campo(tcDe4, "#68", "Quantidade", 1, 15, 1, it.Quantidade.ToDouble(), "");
        Campo(tcDe2, "#69", "ValorUnitario", 1, 20, 1, Reais(it.ValorUnitario), "");
        Campo(tcDe2, "#70", "ValorTotal", 1, 18, 1, Reais(it.ValorTotal), "");
        // Taxable unless the item says no: any value other than snNao gives S.
        Campo(tcStr, "#71", "Tributavel", 1, 1, 0,
              it.Tributavel == TnfseSimNao::snNao ? QStringLiteral("N") : QStringLiteral("S"), "");
        Gerador.wGrupo(QStringLiteral("/Item"));
    }
    Gerador.wGrupo(QStringLiteral("/Itens"));
}

} // namespace nfse
