// The Infisc note, versions 1.00 and 1.1.

#include "fiscal/nfse/writers/nfsNFSeW_Infisc.h"

#include "fiscal/nfse/model/nfsNFSe.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

using dfe::tcDat;
using dfe::tcDe2;
using dfe::tcDe3;
using dfe::tcInt;
using dfe::tcStr;
using C = TNFSeW_Infisc::TContexto;
using L = TNFSeW_Infisc::TLinha;
using enum TnfseIssRetido;

namespace {

// The local name lets the tables mark the item ISS rows, whose occurrence depends on version and
// tax regime. Executar replaces the marker when it meets one, so its value must stay different
// from the plain occurrences 0 and 1 used in the other rows.
constexpr int kR = TNFSeW_Infisc::kR;

// Rounds while the amount is still a Currency and only then converts to double, so the decision on
// the last cent is not made on a binary fraction. Version 1.1 also passes its withholding rates
// through here, which limits them to two decimals.
QVariant R2(Currency c) { return rtl::RoundCents(c).ToDouble(); }

// Turns a code held as text into the number the city lookup expects. Text that is empty, not
// numeric or too large for an int gives 0, so a real "0" and an unusable code look the same to the
// callers.
int CodigoInteiro(const QString& codigo)
{
    bool ok = false;
    // Spaces around the code are dropped first, so " 4303905 " still yields 4303905.
    const int c = codigo.trimmed().toInt(&ok);
    return ok ? c : 0;
}

// The city name of an IBGE code without its state; empty when the table has no "/".
QString Cidade(const QString& codigo)
{
    const QString nome = IbgeCodeToCityName(CodigoInteiro(codigo));
    // Position of the separator between city and state, or -1 when the looked-up name has none.
    const qsizetype barra = nome.indexOf(QLatin1Char('/'));
    // With a name such as "Campo Bom/RS" the separator is at index 9 and the first nine
    // characters, "Campo Bom", are returned. Without a separator the whole name is dropped rather
    // than returned, so a caller gets either a bare city or an empty text.
    return barra < 0 ? QString() : nome.left(barra);
}

// Keeps the state in the name. The taker's xMun in version 1.00 uses this form, while the
// provider's xMun in both versions and the taker's in 1.1 use Cidade, so the two functions are not
// interchangeable.
QString CidadeUF(const QString& codigo) { return IbgeCodeToCityName(CodigoInteiro(codigo)); }

// Maps the special tax regime to its one-character code. An empty result means "no code", and the
// regimeTrib rows test for it in their condition, so the element is left out altogether. A new
// code has to fit the maximum length of 1 given in those rows.
QString CodigoRegime(TnfseRegimeEspecialTributacao r)
{
    using enum TnfseRegimeEspecialTributacao;
    switch (r) {
    case retMicroempresarioEmpresaPP: return QStringLiteral("2");
    // Actual profit and presumed profit share one code, so the regime cannot be recovered from the
    // written value.
    case retLucroReal:
    case retLucroPresumido: return QStringLiteral("3");
    case retSimplesNacional: return QStringLiteral("1");
    // Every regime without a case of its own ends here, which removes regimeTrib from the note.
    default: return QString();
    }
}

// The taker's document goes by its digits: a CPF typed with punctuation is still a CPF.
QString DocTomador(const C& c) { return rvd::OnlyNumber(c.n.Tomador.IdentificacaoTomador.CpfCnpj); }
// Decides which of the two document rows is written: they use this test and its negation, so
// exactly one of CPF and CNPJ appears. A punctuated CPF has 14 characters but 11 digits and is
// recognised; any other digit count, including 0 for an empty document, goes to the CNPJ row.
bool TomadorCpf(const C& c) { return DocTomador(c).length() == 11; }

// Condition of the dadosDaObra group. It tests the text code of EmpreitadaGlobal, not whether
// ConstrucaoCivil holds data, so work data filled in under any other code is not written.
bool Obra(const C& c) { return NfseEmpreitadaGlobalToText(c.n.EmpreitadaGlobal) == QLatin1String("1"); }
// The group depends on the document alone: a carrier with a name and address but an empty
// xCpfCnpjTrans is left out completely.
bool Transportadora(const C& c) { return !c.n.Transportadora.xCpfCnpjTrans.isEmpty(); }

// Condition of the Ret group in the totals of both versions. It looks at the note's own values,
// not at the items, and the withheld ISS is not part of the sum because it is reported in the ISS
// group.
bool Retencoes(const C& c)
{
    const TValores& v = c.n.Servico.Valores;
    // One sum replaces five tests: 15.00 of income tax and nothing else gives 15.00 and opens the
    // group, while five zeros give 0 and skip it with its contents.
    return (v.ValorIr + v.ValorPis + v.ValorCofins + v.ValorCsll + v.ValorInss) > Currency(0);
}

// Formats one part of a date and time value. The tables use "yyyy-mm-dd" for the day and "hh:mm"
// for the time, both taken from the same DataEmissao. The mask is read as Latin-1, so it should
// stay plain ASCII.
QString Data(TDateTime d, const char* formato) { return rtl::FormatDateTime(QLatin1String(formato), d); }

// Shortcut to the current item. It dereferences a pointer that only GerarItens fills in, so it may
// be used in the two det tables but not in tables run with a note-level, instalment or expense
// context.
const TItemServicoCollectionItem& It(const C& c) { return *c.Item; }

// Both versions share these groups.
const L kObra[] = {
    {tcStr, "dadosDaObra", 0, 0, 0, nullptr, Obra},
    {tcStr, "xLogObra", 1, 100, 1, [](const C& c) -> QVariant { return c.n.ConstrucaoCivil.LogradouroObra; }},
    {tcStr, "xComplObra", 1, 100, 1, [](const C& c) -> QVariant { return c.n.ConstrucaoCivil.ComplementoObra; }},
    {tcStr, "vNumeroObra", 1, 6, 1, [](const C& c) -> QVariant { return c.n.ConstrucaoCivil.NumeroObra; }},
    {tcStr, "xBairroObra", 1, 100, 1, [](const C& c) -> QVariant { return c.n.ConstrucaoCivil.BairroObra; }},
    {tcStr, "xCepObra", 1, 8, 1, [](const C& c) -> QVariant { return c.n.ConstrucaoCivil.CEPObra; }},
    {tcStr, "cCidadeObra", 1, 7, 1, [](const C& c) -> QVariant { return c.n.ConstrucaoCivil.CodigoMunicipioObra; }},
    {tcStr, "xCidadeObra", 1, 60, 1,
     [](const C& c) -> QVariant { return Cidade(c.n.ConstrucaoCivil.CodigoMunicipioObra); }},
    {tcStr, "xUfObra", 1, 2, 1, [](const C& c) -> QVariant { return c.n.ConstrucaoCivil.UFObra; }},
    {tcInt, "cPaisObra", 1, 100, 1, [](const C& c) -> QVariant { return c.n.ConstrucaoCivil.CodigoPaisObra; }},
    {tcStr, "xPaisObra", 1, 100, 1, [](const C& c) -> QVariant { return c.n.ConstrucaoCivil.PaisObra; }},
    {tcStr, "numeroArt", 1, 12, 0, [](const C& c) -> QVariant { return c.n.ConstrucaoCivil.Art; }},
    {tcStr, "numeroCei", 1, 12, 0, [](const C& c) -> QVariant { return c.n.ConstrucaoCivil.NumeroCei; }},
    {tcStr, "numeroProj", 1, 15, 0, [](const C& c) -> QVariant { return c.n.ConstrucaoCivil.NumeroProjeto; }},
    {tcStr, "numeroMatri", 1, 15, 0, [](const C& c) -> QVariant { return c.n.ConstrucaoCivil.NumeroMatricula; }},
    {tcStr, "/dadosDaObra", 0, 0, 0, nullptr},
    {tcStr, "transportadora", 0, 0, 0, nullptr, Transportadora},
    {tcStr, "xNomeTrans", 1, 100, 1, [](const C& c) -> QVariant { return c.n.Transportadora.xNomeTrans; }},
    {tcStr, "xCpfCnpjTrans", 1, 14, 1, [](const C& c) -> QVariant { return c.n.Transportadora.xCpfCnpjTrans; }},
    {tcStr, "xInscEstTrans", 1, 15, 1, [](const C& c) -> QVariant { return c.n.Transportadora.xInscEstTrans; }},
    {tcStr, "xPlacaTrans", 1, 7, 1, [](const C& c) -> QVariant { return c.n.Transportadora.xPlacaTrans; }},
    {tcStr, "xEndTrans", 1, 100, 1, [](const C& c) -> QVariant { return c.n.Transportadora.xEndTrans; }},
    {tcInt, "cMunTrans", 1, 7, 1, [](const C& c) -> QVariant { return c.n.Transportadora.cMunTrans; }},
    {tcStr, "xMunTrans", 1, 60, 1, [](const C& c) -> QVariant { return c.n.Transportadora.xMunTrans; }},
    {tcStr, "xUfTrans", 1, 2, 1, [](const C& c) -> QVariant { return c.n.Transportadora.xUfTrans; }},
    {tcInt, "cPaisTrans", 1, 4, 1, [](const C& c) -> QVariant { return c.n.Transportadora.cPaisTrans; }},
    {tcStr, "xPaisTrans", 1, 100, 1, [](const C& c) -> QVariant { return c.n.Transportadora.xPaisTrans; }},
    {tcInt, "vTipoFreteTrans", 1, 1, 1,
     [](const C& c) -> QVariant { return NfseFreteToText(c.n.Transportadora.vTipoFreteTrans).toInt(); }},
    {tcStr, "/transportadora", 0, 0, 0, nullptr},
};

// ---- Version 1.00 ----

const L kCabecalho100[] = {
    {tcStr, "Id", 0, 0, 0, nullptr},
    {tcStr, "cNFS-e", 1, 9, 1, [](const C& c) -> QVariant { return c.n.ChaveNFSe.mid(30, 9); }},
    {tcStr, "natOp", 1, 50, 1, [](const C& c) -> QVariant { return NfseNaturezaOperacaoToText(c.n.NaturezaOperacao); }},
    {tcStr, "mod", 1, 2, 1, [](const C& c) -> QVariant { return c.n.ModeloNFSe; }},
    {tcStr, "serie", 1, 3, 1, [](const C& c) -> QVariant { return c.n.SeriePrestacao; }},
    {tcStr, "nNFS-e", 1, 9, 1, [](const C& c) -> QVariant { return c.n.Numero; }},
    {tcStr, "dEmi", 1, 10, 1, [](const C& c) -> QVariant { return Data(c.n.DataEmissao, "yyyy-mm-dd"); }},
    {tcStr, "hEmi", 1, 10, 1, [](const C& c) -> QVariant { return Data(c.n.DataEmissao, "hh:mm"); }},
    {tcStr, "tpNF", 1, 1, 1, [](const C&) -> QVariant { return QStringLiteral("1"); }},
    {tcStr, "cMunFG", 1, 7, 1, [](const C& c) -> QVariant { return c.n.Servico.CodigoMunicipio; }},
    {tcStr, "refNF", 1, 39, 1, [](const C& c) -> QVariant { return c.n.ChaveNFSe; }},
    {tcStr, "tpEmis", 1, 1, 1, [](const C& c) -> QVariant { return NfseTipoEmissaoToLetter(c.n.TipoEmissao); }},
    {tcStr, "anulada", 1, 1, 1, [](const C&) -> QVariant { return QStringLiteral("N"); }},
    {tcStr, "/Id", 0, 0, 0, nullptr},
    {tcStr, "emit", 0, 0, 0, nullptr},
    {tcStr, "CNPJ", 1, 14, 1, [](const C& c) -> QVariant { return rvd::OnlyNumber(c.n.Prestador.Cnpj); }},
    {tcStr, "xNome", 1, 100, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.RazaoSocial; }},
    {tcStr, "xFant", 1, 60, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.NomeFantasia; }},
    {tcStr, "IM", 1, 15, 1, [](const C& c) -> QVariant { return c.n.Prestador.InscricaoMunicipal; }},
    {tcStr, "end", 0, 0, 0, nullptr},
    {tcStr, "xLgr", 1, 100, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.Endereco.Endereco; }},
    {tcStr, "nro", 1, 15, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.Endereco.Numero; }},
    {tcStr, "xCpl", 1, 100, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.Endereco.Complemento; }},
    {tcStr, "xBairro", 1, 100, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.Endereco.Bairro; }},
    {tcStr, "cMun", 1, 7, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.Endereco.CodigoMunicipio; }},
    {tcStr, "xMun", 1, 60, 1,
     [](const C& c) -> QVariant { return Cidade(c.n.PrestadorServico.Endereco.CodigoMunicipio); }},
    {tcStr, "UF", 1, 2, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.Endereco.UF; }},
    {tcStr, "CEP", 1, 8, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.Endereco.CEP; }},
    {tcInt, "cPais", 1, 100, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.Endereco.CodigoPais; }},
    {tcStr, "xPais", 1, 100, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.Endereco.xPais; }},
    {tcStr, "fone", 1, 100, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.Contato.Telefone; }},
    {tcStr, "/end", 0, 0, 0, nullptr},
    {tcStr, "regimeTrib", 1, 1, 1, [](const C& c) -> QVariant { return CodigoRegime(c.n.RegimeEspecialTributacao); },
     [](const C& c) { return !CodigoRegime(c.n.RegimeEspecialTributacao).isEmpty(); }},
    {tcStr, "/emit", 0, 0, 0, nullptr},
    {tcStr, "TomS", 0, 0, 0, nullptr},
    {tcStr, "CPF", 1, 11, 1, [](const C& c) -> QVariant { return DocTomador(c); }, TomadorCpf},
    {tcStr, "CNPJ", 1, 14, 1, [](const C& c) -> QVariant { return DocTomador(c); },
     [](const C& c) { return !TomadorCpf(c); }},
    {tcStr, "xNome", 1, 100, 1, [](const C& c) -> QVariant { return c.n.Tomador.RazaoSocial; }},
    {tcStr, "ender", 0, 0, 0, nullptr},
    {tcStr, "xLgr", 1, 100, 1, [](const C& c) -> QVariant { return c.n.Tomador.Endereco.Endereco; }},
    {tcStr, "nro", 1, 15, 1, [](const C& c) -> QVariant { return c.n.Tomador.Endereco.Numero; }},
    {tcStr, "xCpl", 1, 100, 1, [](const C& c) -> QVariant { return c.n.Tomador.Endereco.Complemento; }},
    {tcStr, "xBairro", 1, 100, 1, [](const C& c) -> QVariant { return c.n.Tomador.Endereco.Bairro; }},
    {tcStr, "cMun", 1, 7, 1, [](const C& c) -> QVariant { return c.n.Tomador.Endereco.CodigoMunicipio; }},
    {tcStr, "xMun", 1, 60, 1, [](const C& c) -> QVariant { return CidadeUF(c.n.Tomador.Endereco.CodigoMunicipio); }},
    {tcStr, "UF", 1, 2, 1, [](const C& c) -> QVariant { return c.n.Tomador.Endereco.UF; }},
    {tcStr, "CEP", 1, 8, 1, [](const C& c) -> QVariant { return c.n.Tomador.Endereco.CEP; }},
    {tcStr, "cPais", 1, 4, 1, [](const C&) -> QVariant { return QStringLiteral("1058"); }},
    {tcStr, "xPais", 1, 100, 1, [](const C&) -> QVariant { return QStringLiteral("Brasil"); }},
    {tcStr, "fone", 1, 100, 1, [](const C& c) -> QVariant { return c.n.Tomador.Contato.Telefone; }},
    {tcStr, "/ender", 0, 0, 0, nullptr},
    {tcStr, "xEmail", 1, 100, 1, [](const C& c) -> QVariant { return c.n.Tomador.Contato.Email; }},
    {tcStr, "IM", 1, 15, 1, [](const C& c) -> QVariant { return c.n.Tomador.IdentificacaoTomador.InscricaoMunicipal; }},
    // The provider spells Campo Bom with a hyphen before the state.
    {tcStr, "Praca", 1, 60, 1,
     [](const C& c) -> QVariant {
         // The place where the tax is due, already a number here. The row's condition has excluded
         // 0, so the lookup is not asked for a missing municipality.
         const int m = c.n.Servico.MunicipioIncidencia;
         // Only 4303905 gets the fixed spelling; any other code is written exactly as the table
         // names it, state included.
         return m == 4303905 ? QStringLiteral("Campo Bom-RS") : IbgeCodeToCityName(m);
     },
     [](const C& c) { return c.n.Servico.MunicipioIncidencia != 0; }},
    {tcStr, "/TomS", 0, 0, 0, nullptr},
};

// Strictly greater than zero, so zero and negative amounts count as "nothing withheld". Rows that
// belong together share this test on the same amount, which keeps a label and its value, or a
// base, rate and amount, present or absent as one set.
bool Retem(Currency c) { return c > Currency(0); }

// Rows for one item, run once per item by GerarItens. The position of a row fixes both the element
// order and its field id. vBCISS, pISS and vISS carry the kR marker, so whether they are required
// is settled in Executar. The ISSST group has no condition and is written with a zero for every
// item.
const L kDet100[] = {
    {tcStr, "det", 0, 0, 0, nullptr},
    {tcStr, "nItem", 1, 2, 1, [](const C& c) -> QVariant { return QString::number(c.Posicao); }},
    {tcStr, "serv", 0, 0, 0, nullptr},
    {tcStr, "cServ", 1, 2, 1, [](const C& c) -> QVariant { return It(c).CodServ; }},
    {tcStr, "xServ", 1, 120, 1,
     [](const C& c) -> QVariant {
         // This code belongs to the service as a whole, not to the item, so each item of the note
         // gets the same suffix.
         const QString& classe = c.n.Servico.ItemListaServico;
         // A description "Consultoria" with the code "01.01" becomes "Consultoria (Class.:
         // 01.01)"; with an empty code it stays as it is. The suffix counts towards the maximum of
         // 120 set in the row.
         return classe.isEmpty() ? It(c).Descricao
                                 : It(c).Descricao + QStringLiteral(" (Class.: ") + classe + QLatin1Char(')');
     }},
    {tcStr, "uTrib", 1, 6, 1, [](const C&) -> QVariant { return QStringLiteral("UN"); }},
    {tcDe2, "qTrib", 1, 15, 1, [](const C& c) -> QVariant { return It(c).Quantidade.ToDouble(); }},
    {tcDe3, "vUnit", 1, 15, 1, [](const C& c) -> QVariant { return It(c).ValorUnitario.ToDouble(); }},
    {tcDe2, "vServ", 1, 15, 0, [](const C& c) -> QVariant { return R2(It(c).ValorServicos); }},
    {tcDe2, "vDesc", 1, 15, 0, [](const C& c) -> QVariant { return R2(It(c).DescontoIncondicionado); }},
    {tcDe2, "vBCISS", 1, 15, kR, [](const C& c) -> QVariant { return R2(It(c).BaseCalculo); }},
    {tcDe2, "pISS", 1, 15, kR, [](const C& c) -> QVariant { return It(c).Aliquota; }},
    {tcDe2, "vISS", 1, 15, kR, [](const C& c) -> QVariant { return R2(It(c).ValorIss); }},
    {tcDe2, "pRed", 1, 15, 1, [](const C&) -> QVariant { return 0.0; }},
    {tcDe2, "vRetINSS", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).ValorInss); },
     [](const C& c) { return Retem(It(c).ValorInss); }},
    {tcStr, "xRetIRF", 1, 2, 1, [](const C&) -> QVariant { return QStringLiteral("Retenção IRRF"); },
     [](const C& c) { return Retem(It(c).ValorIr); }},
    {tcDe2, "vRetIRF", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).ValorIr); },
     [](const C& c) { return Retem(It(c).ValorIr); }},
    {tcStr, "xRetLei10833-PIS-PASEP", 1, 2, 1, [](const C&) -> QVariant { return QStringLiteral("Retenção PIS"); },
     [](const C& c) { return Retem(It(c).ValorPis); }},
    {tcDe2, "vRetLei10833-PIS-PASEP", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).ValorPis); },
     [](const C& c) { return Retem(It(c).ValorPis); }},
    {tcStr, "xRetLei10833-COFINS", 1, 2, 1, [](const C&) -> QVariant { return QStringLiteral("Retenção COFINS"); },
     [](const C& c) { return Retem(It(c).ValorCofins); }},
    {tcDe2, "vRetLei10833-COFINS", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).ValorCofins); },
     [](const C& c) { return Retem(It(c).ValorCofins); }},
    {tcStr, "xRetLei10833-CSLL", 1, 2, 1, [](const C&) -> QVariant { return QStringLiteral("Retenção CSLL"); },
     [](const C& c) { return Retem(It(c).ValorCsll); }},
    {tcDe2, "vRetLei10833-CSLL", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).ValorCsll); },
     [](const C& c) { return Retem(It(c).ValorCsll); }},
    {tcStr, "/serv", 0, 0, 0, nullptr},
    {tcStr, "ISSST", 0, 0, 0, nullptr},
    {tcDe2, "vISSST", 1, 15, 1, [](const C&) -> QVariant { return 0.0; }},
    {tcStr, "/ISSST", 0, 0, 0, nullptr},
    {tcStr, "/det", 0, 0, 0, nullptr},
};

// Shortcut to the amounts of the whole note, the counterpart of It for a single item. It needs no
// item in the context, so the total tables can use it.
const TValores& Va(const C& c) { return c.n.Servico.Valores; }

// Totals of version 1.00. Most rows read amounts already stored in the note, but vBCISS and vISS
// ask the writer for the sums built while the items were written, so this table has to run after
// GerarItens. Inside Ret each label and amount pair has its own condition, so only the taxes
// really withheld appear.
const L kTotal100[] = {
    {tcStr, "total", 0, 0, 0, nullptr},
    {tcDe2, "vServ", 1, 15, 0, [](const C& c) -> QVariant { return R2(Va(c).ValorServicos); }},
    {tcDe2, "vDesc", 1, 15, 0, [](const C& c) -> QVariant { return R2(Va(c).DescontoIncondicionado); }},
    {tcDe2, "vOutro", 1, 15, 1, [](const C&) -> QVariant { return 0.0; }},
    {tcDe2, "vtNF", 1, 15, 1, [](const C& c) -> QVariant { return R2(Va(c).ValorLiquidoNfse); }},
    {tcDe2, "vtLiq", 1, 15, 1, [](const C& c) -> QVariant { return R2(Va(c).ValorLiquidoNfse); }},
    {tcDe2, "totalAproxTrib", 1, 15, 1, [](const C&) -> QVariant { return 0.0; }},
    {tcStr, "Ret", 0, 0, 0, nullptr, Retencoes},
    {tcStr, "xRetIRF", 1, 2, 1, [](const C&) -> QVariant { return QStringLiteral("Retenção IRRF"); },
     [](const C& c) { return Retem(Va(c).ValorIr); }},
    {tcDe2, "vRetIRF", 1, 15, 1, [](const C& c) -> QVariant { return R2(Va(c).ValorIr); },
     [](const C& c) { return Retem(Va(c).ValorIr); }},
    {tcStr, "xRetLei10833-PIS-PASEP", 1, 2, 1, [](const C&) -> QVariant { return QStringLiteral("Retenção PIS"); },
     [](const C& c) { return Retem(Va(c).ValorPis); }},
    {tcDe2, "vRetLei10833-PIS-PASEP", 1, 15, 1, [](const C& c) -> QVariant { return R2(Va(c).ValorPis); },
     [](const C& c) { return Retem(Va(c).ValorPis); }},
    {tcStr, "xRetLei10833-COFINS", 1, 2, 1, [](const C&) -> QVariant { return QStringLiteral("Retenção COFINS"); },
     [](const C& c) { return Retem(Va(c).ValorCofins); }},
    {tcDe2, "vRetLei10833-COFINS", 1, 15, 1, [](const C& c) -> QVariant { return R2(Va(c).ValorCofins); },
     [](const C& c) { return Retem(Va(c).ValorCofins); }},
    {tcStr, "xRetLei10833-CSLL", 1, 2, 1, [](const C&) -> QVariant { return QStringLiteral("Retenção CSLL"); },
     [](const C& c) { return Retem(Va(c).ValorCsll); }},
    {tcDe2, "vRetLei10833-CSLL", 1, 15, 1, [](const C& c) -> QVariant { return R2(Va(c).ValorCsll); },
     [](const C& c) { return Retem(Va(c).ValorCsll); }},
    {tcStr, "xRetINSS", 1, 2, 1, [](const C&) -> QVariant { return QStringLiteral("Retenção INSS"); },
     [](const C& c) { return Retem(Va(c).ValorInss); }},
    {tcDe2, "vRetINSS", 1, 15, 1, [](const C& c) -> QVariant { return R2(Va(c).ValorInss); },
     [](const C& c) { return Retem(Va(c).ValorInss); }},
    {tcStr, "/Ret", 0, 0, 0, nullptr},
    {tcStr, "ISS", 0, 0, 0, nullptr},
    {tcDe2, "vBCISS", 1, 15, 0, [](const C& c) -> QVariant { return c.w.TotalBaseIss(); }},
    {tcDe2, "vISS", 1, 15, 0, [](const C& c) -> QVariant { return c.w.TotalValorIss(); }},
    {tcDe2, "vBCSTISS", 1, 15, 1, [](const C&) -> QVariant { return 0.0; }},
    {tcDe2, "vSTISS", 1, 15, 1, [](const C& c) -> QVariant { return R2(Va(c).ValorIssRetido); }},
    {tcStr, "/ISS", 0, 0, 0, nullptr},
    {tcStr, "/total", 0, 0, 0, nullptr},
};

// Rows for one instalment; they read c.Parcela, which the loop in GerarV100 sets for each pass.
// nDup is the number stored in the instalment, not its position in the list.
const L kDup100[] = {
    {tcStr, "dup", 0, 0, 0, nullptr},
    {tcStr, "nDup", 1, 9, 1, [](const C& c) -> QVariant { return QString::number(c.Parcela->Parcela); }},
    {tcDat, "dVenc", 1, 15, 1, [](const C& c) -> QVariant { return c.Parcela->DataVencimento; }, nullptr,
     "Data de emissão"},
    {tcDe2, "vDup", 1, 15, 1, [](const C& c) -> QVariant { return R2(c.Parcela->Valor); }},
    {tcStr, "bBol", 1, 1, 1, [](const C&) -> QVariant { return QStringLiteral("2"); }},
    {tcStr, "/dup", 0, 0, 0, nullptr},
};

const L kObservacoes100[] = {
    {tcStr, "Observacoes", 0, 0, 0, nullptr, [](const C& c) { return !c.n.OutrasInformacoes.trimmed().isEmpty(); }},
    {tcStr, "xinf", 1, 100, 1, [](const C& c) -> QVariant { return c.n.OutrasInformacoes.left(100); }},
    {tcStr, "/Observacoes", 0, 0, 0, nullptr},
};

// ---- Version 1.1 ----

bool ForaDe4308607(const C& c) { return c.n.PrestadorServico.Endereco.CodigoMunicipio != QLatin1String("4308607"); }

// Heading of version 1.1, with the provider under "prest". cNFS-e is cut from the key: nine
// characters from index 30, the 31st to the 39th, while refNF carries the key itself. Three rows
// of the Id group are left out when the provider's municipality is 4308607. Unlike version 1.00,
// the taker's country comes from the model instead of being fixed.
const L kCabecalho11[] = {
    {tcStr, "Id", 0, 0, 0, nullptr},
    {tcStr, "cNFS-e", 1, 9, 1, [](const C& c) -> QVariant { return c.n.ChaveNFSe.mid(30, 9); }},
    {tcStr, "mod", 1, 2, 1, [](const C& c) -> QVariant { return c.n.ModeloNFSe; }},
    {tcStr, "serie", 1, 3, 1, [](const C& c) -> QVariant { return c.n.SeriePrestacao; }},
    {tcStr, "nNFS-e", 1, 9, 1, [](const C& c) -> QVariant { return c.n.Numero; }},
    {tcStr, "dEmi", 1, 10, 1, [](const C& c) -> QVariant { return Data(c.n.DataEmissao, "yyyy-mm-dd"); }},
    {tcStr, "hEmi", 1, 10, 1, [](const C& c) -> QVariant { return Data(c.n.DataEmissao, "hh:mm"); }},
    {tcStr, "tpNF", 1, 1, 1, [](const C&) -> QVariant { return QStringLiteral("1"); }},
    {tcStr, "refNF", 1, 39, 1, [](const C& c) -> QVariant { return c.n.ChaveNFSe; }},
    {tcStr, "tpEmis", 1, 1, 1, [](const C& c) -> QVariant { return NfseTipoEmissaoToLetter(c.n.TipoEmissao); }},
    {tcStr, "cancelada", 1, 1, 1, [](const C& c) -> QVariant { return NfseSimNaoToLetter(c.n.Cancelada); }},
    {tcStr, "canhoto", 1, 1, 1, [](const C& c) -> QVariant { return NfseCanhotoToText(c.n.Canhoto); }},
    {tcStr, "ambienteEmi", 1, 1, 1, [](const C& c) -> QVariant { return NfseSimNaoToText(c.n.Producao); },
     ForaDe4308607},
    {tcStr, "formaEmi", 1, 1, 1, [](const C&) -> QVariant { return QStringLiteral("2"); }, ForaDe4308607},
    {tcStr, "empreitadaGlobal", 1, 1, 1,
     [](const C& c) -> QVariant { return NfseEmpreitadaGlobalToText(c.n.EmpreitadaGlobal); }, ForaDe4308607},
    {tcStr, "/Id", 0, 0, 0, nullptr},
    {tcStr, "prest", 0, 0, 0, nullptr},
    {tcStr, "CNPJ", 1, 14, 1, [](const C& c) -> QVariant { return rvd::OnlyNumber(c.n.Prestador.Cnpj); }},
    {tcStr, "xNome", 1, 100, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.RazaoSocial; }},
    {tcStr, "xFant", 1, 60, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.NomeFantasia; }},
    {tcStr, "IM", 1, 15, 1, [](const C& c) -> QVariant { return c.n.Prestador.InscricaoMunicipal; }},
    {tcStr, "xEmail", 1, 50, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.Contato.Email; }},
    {tcStr, "end", 0, 0, 0, nullptr},
    {tcStr, "xLgr", 1, 100, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.Endereco.Endereco; }},
    {tcStr, "nro", 1, 15, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.Endereco.Numero; }},
    {tcStr, "xBairro", 1, 100, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.Endereco.Bairro; }},
    {tcStr, "cMun", 1, 7, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.Endereco.CodigoMunicipio; }},
    {tcStr, "xMun", 1, 60, 1,
     [](const C& c) -> QVariant { return Cidade(c.n.PrestadorServico.Endereco.CodigoMunicipio); }},
    {tcStr, "UF", 1, 2, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.Endereco.UF; }},
    {tcStr, "CEP", 1, 8, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.Endereco.CEP; }},
    {tcInt, "cPais", 1, 100, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.Endereco.CodigoPais; }},
    {tcStr, "xPais", 1, 100, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.Endereco.xPais; }},
    {tcStr, "/end", 0, 0, 0, nullptr},
    {tcStr, "fone", 1, 100, 1, [](const C& c) -> QVariant { return c.n.PrestadorServico.Contato.Telefone; }},
    {tcStr, "IE", 1, 15, 1, [](const C& c) -> QVariant { return c.n.Prestador.InscricaoEstadual; }},
    {tcStr, "regimeTrib", 1, 1, 1, [](const C& c) -> QVariant { return CodigoRegime(c.n.RegimeEspecialTributacao); },
     [](const C& c) { return !CodigoRegime(c.n.RegimeEspecialTributacao).isEmpty(); }},
    {tcStr, "/prest", 0, 0, 0, nullptr},
    {tcStr, "TomS", 0, 0, 0, nullptr},
    {tcStr, "CPF", 1, 11, 1, [](const C& c) -> QVariant { return DocTomador(c); }, TomadorCpf},
    {tcStr, "CNPJ", 1, 14, 1, [](const C& c) -> QVariant { return DocTomador(c); },
     [](const C& c) { return !TomadorCpf(c); }},
    {tcStr, "xNome", 1, 100, 1, [](const C& c) -> QVariant { return c.n.Tomador.RazaoSocial; }},
    {tcStr, "ender", 0, 0, 0, nullptr},
    {tcStr, "xLgr", 1, 100, 1, [](const C& c) -> QVariant { return c.n.Tomador.Endereco.Endereco; }},
    {tcStr, "nro", 1, 15, 1, [](const C& c) -> QVariant { return c.n.Tomador.Endereco.Numero; }},
    {tcStr, "xCpl", 1, 100, 1, [](const C& c) -> QVariant { return c.n.Tomador.Endereco.Complemento; }},
    {tcStr, "xBairro", 1, 100, 1, [](const C& c) -> QVariant { return c.n.Tomador.Endereco.Bairro; }},
    {tcStr, "cMun", 1, 7, 1, [](const C& c) -> QVariant { return c.n.Tomador.Endereco.CodigoMunicipio; }},
    {tcStr, "xMun", 1, 60, 1, [](const C& c) -> QVariant { return Cidade(c.n.Tomador.Endereco.CodigoMunicipio); }},
    {tcStr, "UF", 1, 2, 1, [](const C& c) -> QVariant { return c.n.Tomador.Endereco.UF; }},
    {tcStr, "CEP", 1, 8, 1, [](const C& c) -> QVariant { return c.n.Tomador.Endereco.CEP; }},
    {tcInt, "cPais", 1, 100, 1, [](const C& c) -> QVariant { return c.n.Tomador.Endereco.CodigoPais; }},
    {tcStr, "xPais", 1, 100, 1, [](const C& c) -> QVariant { return c.n.Tomador.Endereco.xPais; }},
    {tcStr, "/ender", 0, 0, 0, nullptr},
    {tcStr, "xEmail", 1, 100, 0, [](const C& c) -> QVariant { return c.n.Tomador.Contato.Email; }},
    {tcStr, "IE", 1, 15, 1, [](const C& c) -> QVariant { return c.n.Tomador.IdentificacaoTomador.InscricaoEstadual; }},
    {tcStr, "IM", 1, 15, 1, [](const C& c) -> QVariant { return c.n.Tomador.IdentificacaoTomador.InscricaoMunicipal; }},
    {tcStr, "fone", 1, 100, 0, [](const C& c) -> QVariant { return c.n.Tomador.Contato.Telefone; }},
    {tcStr, "/TomS", 0, 0, 0, nullptr},
};

// Selects the rows for ISS paid by the provider: the three item ISS fields and the second ISS
// group of the totals. The setting belongs to the note, so it holds for all its items alike.
bool NaoRetido(const C& c) { return Va(c).IssRetido == irNaoRetido; }
// Selects the ISSST group of each item and the first ISS group of the totals. This is not written
// as the negation of NaoRetido: if IssRetido holds some other value, both tests fail and neither
// set of ISS elements is written.
bool Retido(const C& c) { return Va(c).IssRetido == irRetido; }

// Rows for one item in version 1.1. ISS appears either as vBCISS, pISS and vISS or as the ISSST
// group, depending on whether it is withheld. Each of the five other taxes has a base, a rate and
// an amount, and all three rows test the amount: an INSS of 0 drops vBCINSS, pRetINSS and vRetINSS
// even if base and rate are filled in.
const L kDet11[] = {
    {tcStr, "det", 0, 0, 0, nullptr},
    {tcStr, "nItem", 1, 2, 1, [](const C& c) -> QVariant { return QString::number(c.Posicao); }},
    {tcStr, "serv", 0, 0, 0, nullptr},
    {tcStr, "cServ", 1, 2, 1, [](const C& c) -> QVariant { return It(c).CodServ; }},
    {tcStr, "cLCServ", 1, 4, 1, [](const C& c) -> QVariant { return It(c).CodLCServ; }},
    {tcStr, "xServ", 1, 120, 1, [](const C& c) -> QVariant { return It(c).Descricao; }},
    {tcStr, "localTributacao", 1, 4, 1,
     [](const C& c) -> QVariant { return QString::number(c.n.Servico.MunicipioIncidencia); }},
    {tcStr, "localVerifResServ", 1, 4, 1, [](const C&) -> QVariant { return QStringLiteral("1"); }},
    {tcStr, "uTrib", 1, 6, 1, [](const C& c) -> QVariant { return It(c).Unidade; }},
    {tcDe2, "qTrib", 1, 15, 1, [](const C& c) -> QVariant { return It(c).Quantidade.ToDouble(); }},
    {tcDe2, "vUnit", 1, 15, 1, [](const C& c) -> QVariant { return It(c).ValorUnitario.ToDouble(); }},
    {tcDe2, "vServ", 1, 15, 0, [](const C& c) -> QVariant { return R2(It(c).ValorServicos); }},
    {tcDe2, "vDesc", 1, 15, 0, [](const C& c) -> QVariant { return R2(It(c).DescontoIncondicionado); }},
    {tcDe2, "vDed", 1, 15, 0, [](const C& c) -> QVariant { return R2(It(c).ValorDeducao); }},
    {tcDe2, "vBCISS", 1, 15, kR, [](const C& c) -> QVariant { return R2(It(c).BaseCalculo); }, NaoRetido},
    {tcDe2, "pISS", 1, 15, kR, [](const C& c) -> QVariant { return It(c).Aliquota; }, NaoRetido},
    {tcDe2, "vISS", 1, 15, kR, [](const C& c) -> QVariant { return R2(It(c).ValorIss); }, NaoRetido},
    {tcDe2, "vBCINSS", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).BaseCalculoINSS); },
     [](const C& c) { return Retem(It(c).ValorInss); }},
    {tcDe2, "pRetINSS", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).AliquotaRetINSS); },
     [](const C& c) { return Retem(It(c).ValorInss); }},
    {tcDe2, "vRetINSS", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).ValorInss); },
     [](const C& c) { return Retem(It(c).ValorInss); }},
    {tcDe2, "vRed", 1, 15, 0, [](const C& c) -> QVariant { return R2(It(c).ValorReducao); }},
    {tcDe2, "vBCRetIR", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).BaseCalculoIR); },
     [](const C& c) { return Retem(It(c).ValorIr); }},
    {tcDe2, "pRetIR", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).AliquotaRetIR); },
     [](const C& c) { return Retem(It(c).ValorIr); }},
    {tcDe2, "vRetIR", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).ValorIr); },
     [](const C& c) { return Retem(It(c).ValorIr); }},
    {tcDe2, "vBCCOFINS", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).BaseCalculoCOFINS); },
     [](const C& c) { return Retem(It(c).ValorCofins); }},
    {tcDe2, "pRetCOFINS", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).AliquotaRetCOFINS); },
     [](const C& c) { return Retem(It(c).ValorCofins); }},
    {tcDe2, "vRetCOFINS", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).ValorCofins); },
     [](const C& c) { return Retem(It(c).ValorCofins); }},
    {tcDe2, "vBCCSLL", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).BaseCalculoCSLL); },
     [](const C& c) { return Retem(It(c).ValorCsll); }},
    {tcDe2, "pRetCSLL", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).AliquotaRetCSLL); },
     [](const C& c) { return Retem(It(c).ValorCsll); }},
    {tcDe2, "vRetCSLL", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).ValorCsll); },
     [](const C& c) { return Retem(It(c).ValorCsll); }},
    {tcDe2, "vBCPISPASEP", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).BaseCalculoPISPASEP); },
     [](const C& c) { return Retem(It(c).ValorPis); }},
    {tcDe2, "pRetPISPASEP", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).AliquotaRetPISPASEP); },
     [](const C& c) { return Retem(It(c).ValorPis); }},
    {tcDe2, "vRetPISPASEP", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).ValorPis); },
     [](const C& c) { return Retem(It(c).ValorPis); }},
    {tcStr, "/serv", 0, 0, 0, nullptr},
    {tcStr, "ISSST", 0, 0, 0, nullptr, Retido},
    {tcDe2, "vBCST", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).ValorServicos); }},
    {tcDe2, "pISSST", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).AliquotaISSST); }},
    {tcDe2, "vISSST", 1, 15, 1, [](const C& c) -> QVariant { return R2(It(c).ValorISSST); }},
    {tcStr, "/ISSST", 0, 0, 0, nullptr},
    {tcStr, "/det", 0, 0, 0, nullptr},
};

// Rows for one expense; they read c.Despesa, so the table may run only inside the loop of GerarV11
// that sets it. nItemDesp is the number stored with the expense, not its position.
const L kDespesa11[] = {
    {tcStr, "despesa", 0, 0, 0, nullptr},
    {tcStr, "nItemDesp", 1, 100, 1, [](const C& c) -> QVariant { return c.Despesa->nItemDesp; }},
    {tcStr, "xDesp", 1, 100, 1, [](const C& c) -> QVariant { return c.Despesa->xDesp; }},
    {tcDat, "dDesp", 1, 15, 1, [](const C& c) -> QVariant { return c.Despesa->dDesp; }, nullptr, "Data de emissão"},
    {tcDe2, "vDesp", 1, 15, 1, [](const C& c) -> QVariant { return R2(c.Despesa->vDesp); }},
    {tcStr, "/despesa", 0, 0, 0, nullptr},
};

// Uses the same count as the test that opens "faturas" in GerarV11, so vtLiqFaturas and the
// invoices appear together or not at all. Change both if the rule changes.
bool TemParcelas(const C& c) { return c.n.CondicaoPagamento.Parcelas.Count() > 0; }

// Totals of version 1.1. There are two ISS groups with mutually exclusive conditions, so at most
// one is written: the withheld form reads the note's amounts, the other reads the sums left by
// GerarItens and therefore needs the items first. vtNF is the service value before deductions here
// and vtLiq the net value.
const L kTotal11[] = {
    {tcStr, "total", 0, 0, 0, nullptr},
    {tcDe2, "vServ", 1, 15, 0, [](const C& c) -> QVariant { return R2(Va(c).ValorServicos); }},
    {tcDe2, "vDesc", 1, 15, 0, [](const C& c) -> QVariant { return R2(Va(c).DescontoIncondicionado); }},
    {tcDe2, "vtNF", 1, 15, 1, [](const C& c) -> QVariant { return R2(Va(c).ValorServicos); }},
    {tcDe2, "vtLiq", 1, 15, 1, [](const C& c) -> QVariant { return R2(Va(c).ValorLiquidoNfse); }},
    {tcStr, "Ret", 0, 0, 0, nullptr, Retencoes},
    {tcDe2, "vRetIR", 1, 15, 0, [](const C& c) -> QVariant { return R2(Va(c).ValorIr); }},
    {tcDe2, "vRetPISPASEP", 1, 15, 0, [](const C& c) -> QVariant { return R2(Va(c).ValorPis); }},
    {tcDe2, "vRetCOFINS", 1, 15, 0, [](const C& c) -> QVariant { return R2(Va(c).ValorCofins); }},
    {tcDe2, "vRetCSLL", 1, 15, 0, [](const C& c) -> QVariant { return R2(Va(c).ValorCsll); }},
    {tcDe2, "vRetINSS", 1, 15, 1, [](const C& c) -> QVariant { return R2(Va(c).ValorInss); }},
    {tcStr, "/Ret", 0, 0, 0, nullptr},
    {tcDe2, "vtLiqFaturas", 1, 15, 1, [](const C& c) -> QVariant { return R2(Va(c).ValorLiquidoNfse); }, TemParcelas},
    {tcDe2, "vtDespesas", 1, 15, 1, [](const C& c) -> QVariant { return R2(Va(c).ValorTotalDespesas); },
     [](const C& c) { return Retem(Va(c).ValorTotalDespesas); }},
    {tcStr, "ISS", 0, 0, 0, nullptr, Retido},
    {tcDe2, "vBCSTISS", 1, 15, 1, [](const C& c) -> QVariant { return R2(Va(c).ValorServicos); }},
    {tcDe2, "vSTISS", 1, 15, 1, [](const C& c) -> QVariant { return R2(Va(c).ValorIssRetido); }},
    {tcStr, "/ISS", 0, 0, 0, nullptr},
    {tcStr, "ISS", 0, 0, 0, nullptr, NaoRetido},
    {tcDe2, "vBCISS", 1, 15, 0, [](const C& c) -> QVariant { return c.w.TotalBaseIss(); }},
    {tcDe2, "vISS", 1, 15, 0, [](const C& c) -> QVariant { return c.w.TotalValorIss(); }},
    {tcStr, "/ISS", 0, 0, 0, nullptr},
    {tcStr, "/total", 0, 0, 0, nullptr},
};

// Rows for one instalment, with two numbers: nItem is the position in the list and nFat the number
// stored in the instalment. The third entry with a stored number of 5 gives nItem 3 and nFat 5.
const L kFat11[] = {
    {tcStr, "fat", 0, 0, 0, nullptr},
    {tcStr, "nItem", 1, 15, 1, [](const C& c) -> QVariant { return QString::number(c.Posicao); }},
    {tcStr, "nFat", 1, 15, 1, [](const C& c) -> QVariant { return QString::number(c.Parcela->Parcela); }},
    {tcDat, "dVenc", 1, 15, 1, [](const C& c) -> QVariant { return c.Parcela->DataVencimento; }, nullptr,
     "Data de emissão"},
    {tcDe2, "vFat", 1, 15, 1, [](const C& c) -> QVariant { return R2(c.Parcela->Valor); }},
    {tcStr, "/fat", 0, 0, 0, nullptr},
};

// A single field without a group of its own, kept as a table so that Executar numbers it like the
// others. It has no condition, so a municipality of 0 is written as "0".
const L kInfAdicLT11[] = {
    {tcStr, "infAdicLT", 1, 100, 1,
     [](const C& c) -> QVariant { return QString::number(c.n.Servico.MunicipioIncidencia); }},
};

// The provider takes the additional information in pieces of 250 characters.
constexpr qsizetype kPedacoInfAdic = 250;

} // namespace

// Hands out the description of the document frame. The result points to an object shared by every
// writer of this class, so callers must not delete it, and nothing that depends on one note or
// version may be put into it.
const TNFSeWClass::TMoldura* TNFSeW_Infisc::Moldura() const
{
    // Built by the lambda on the first call and kept until the program ends, which keeps the
    // returned address valid. Later calls reuse it.
    static const TMoldura m = [] {
        TMoldura r;
        // The frame defines no prefix, in line with AplicarOpcoes, which clears the one in the
        // generator.
        r.DefinePrefixo = false;
        r.Raiz = QStringLiteral("NFS-e");
        r.RegraID = TRegraID::NumeroNFSe;
        return r;
    }();
    return &m;
}

// Both versions are written without prefix, whatever Prefixo4 holds.
void TNFSeW_Infisc::AplicarOpcoes() { Gerador.Prefixo.clear(); }

// Interprets a table from top to bottom. A row without a value function is a group tag, opening or
// closing; a row with one is a field. Conditions may drop a field or a whole group with everything
// inside it. primeiroId is the id of the first row, and c supplies the note plus the item,
// instalment or expense the functions read.
void TNFSeW_Infisc::Executar(std::span<const TLinha> linhas, int primeiroId, const TContexto& c)
{
    // Any version other than ve100 follows the 1.1 rule, the same split GerarCorpo makes when it
    // chooses the layout.
    const bool v100 = VersaoNFSe == TVersaoNFSe::ve100;
    const TNFSe& n = *NFSe;
    // The regime alone decides in version 1.1; version 1.00 also accepts OptanteSimplesNacional. A
    // note with snSim but another regime therefore gives occurrence 1 in both versions: in 1.00
    // through that flag, in 1.1 because the regime is not Simples.
    const bool simples = n.RegimeEspecialTributacao == TnfseRegimeEspecialTributacao::retSimplesNacional;
    // Version 1.00 requires the item ISS of a Simples company, version 1.1 of every other one.
    const int ocorrenciaIss =
        v100 ? (simples || n.OptanteSimplesNacional == TnfseSimNao::snSim ? 1 : 0) : (simples ? 0 : 1);
    // The index is also moved forward inside the body when a group is skipped, so this cannot
    // become a range-based loop without changing the skip.
    for (size_t i = 0; i < linhas.size(); ++i) {
        const TLinha& l = linhas[i];
        if (!l.Valor) {
            // Only opening rows are tested. A condition placed on a closing row would have no
            // effect, because the closing tag has to follow whenever its group was opened.
            if (l.Tag[0] != '/' && l.Quando && !l.Quando(c)) {
                // Past the group's closing row.
                int nivel = 1;
                // The index advances before each look, so the opening row itself is not counted
                // again. The size test ends the search at the end of the table if a closing row is
                // absent.
                while (nivel > 0 && ++i < linhas.size()) {
                    // Field rows leave the depth alone, an inner opening row adds one and a
                    // closing row takes one off. Skipping "Ret" passes its field rows at depth 1
                    // and stops at "/Ret", where the depth reaches 0; a nested group would go to 2
                    // and back to 1 first.
                    if (!linhas[i].Valor) nivel += linhas[i].Tag[0] == '/' ? -1 : 1;
                }
                // The index now stands on the closing row and the loop header steps beyond it, so
                // neither the opening nor the closing tag is written.
                continue;
            }
            // The tag goes through with its slash, so the same call opens "total" and closes
            // "/total". Tables must therefore keep their opening and closing rows balanced and in
            // order.
            Grupo(l.Tag);
            continue;
        }
        // Tested before the value is computed, so the value function of an omitted row does not
        // run. An omitted field leaves no empty element behind.
        if (l.Quando && !l.Quando(c)) continue;
        // The id counts every row, including group tags and rows skipped by a condition. In the
        // heading, started at 1, the "Id" group is row 0 and cNFS-e becomes "#2". The same row
        // thus has the same id in each note, but inserting a row shifts the ids after it. The
        // bytes live in a named variable because Campo receives only a pointer to them.
        const QByteArray id = '#' + QByteArray::number(primeiroId + int(i));
        // The kR marker is exchanged for the occurrence worked out above, so it does not reach
        // Campo; other rows pass their own occurrence on.
        Campo(l.Tipo, id.constData(), l.Tag, l.Min, l.Max, l.Ocorrencia == kR ? ocorrenciaIss : l.Ocorrencia,
              l.Valor(c), l.Descricao);
    }
}

// Writes the items and builds the ISS sums in the same pass. Version 1.00 passes false and sums in
// any case; version 1.1 passes true and sums only when the note's ISS is not withheld. The total
// tables read these sums, so this must run before them.
void TNFSeW_Infisc::GerarItens(std::span<const TLinha> det, int primeiroId, bool somaSoNaoRetido)
{
    // Starting from zero keeps the sums of an earlier note out when the same writer is used again.
    // A note without items, or one whose items are not summed, leaves both at 0.
    FBaseIss = 0;
    FValorIss = 0;
    const TNFSe& n = *NFSe;
    // Settled once before the loop because IssRetido belongs to the whole note. With
    // somaSoNaoRetido set, only irNaoRetido allows the sum.
    const bool soma = !somaSoNaoRetido || n.Servico.Valores.IssRetido == irNaoRetido;
    const TItemServicoCollection& itens = n.Servico.ItemServico;
    for (int i = 0; i < itens.Count(); ++i) {
        // A new context for each item; its position starts at 1 and becomes nItem.
        TContexto c{n, *this, i + 1};
        // Must be set before the table runs, since nearly all rows of the det tables reach the
        // item through this pointer. It points into the note's collection, which must not change
        // during the loop.
        c.Item = &itens[i];
        // Each item starts at the same first id, so an id names a row of the layout and not one
        // particular item.
        Executar(det, primeiroId, c);
        // Skips only the addition; the item has already been written whichever way the ISS is
        // handled.
        if (soma) {
            // Adds the values held in the item, not the rounded ones its rows write. Two items
            // with bases of 100.00 and 50.50 leave 150.50 for vBCISS in the totals.
            FBaseIss += c.Item->BaseCalculo.ToDouble();
            FValorIss += c.Item->ValorIss.ToDouble();
        }
    }
}

// Picks the layout by version. Everything that is not ve100 is written as 1.1, so a further
// version would need its own branch here and a look at the occurrence rule in Executar.
void TNFSeW_Infisc::GerarCorpo()
{
    if (VersaoNFSe == TVersaoNFSe::ve100) GerarV100();
    else GerarV11();
}

// Writes the 1.00 note in its element order: heading, work and carrier data, items, totals,
// instalments, remarks. Each table gets its own block of a hundred ids, so a table must stay below
// 100 rows to keep its ids apart from the next block.
void TNFSeW_Infisc::GerarV100()
{
    const TNFSe& n = *NFSe;
    // Context for the tables about the note as a whole. It has no item or instalment, so tables
    // that read those need the separate contexts built in the loops.
    const TContexto c{n, *this};
    // The attribute travels inside the group text, while the closing call at the end gives the
    // element name alone.
    Gerador.wGrupo(QStringLiteral("infNFSe versao=\"1.00\""));
    Executar(kCabecalho100, 1, c);
    Executar(kObra, 100, c);
    // Has to precede the totals, which write the sums it leaves. The false lets the sums include
    // withheld ISS, as the 1.00 totals have one ISS group without a condition.
    GerarItens(kDet100, 200, false);
    Executar(kTotal100, 300, c);
    const TParcelasCollection& parcelas = n.CondicaoPagamento.Parcelas;
    // Without this test a note without instalments would contain an empty "cobr" group.
    if (parcelas.Count() > 0) {
        Grupo("cobr");
        for (int i = 0; i < parcelas.Count(); ++i) {
            TContexto p{n, *this, i + 1};
            // Points the context at the current instalment before its rows are run; nDup, dVenc
            // and vDup read through it.
            p.Parcela = &parcelas[i];
            Executar(kDup100, 400, p);
        }
        Grupo("/cobr");
    }
    Executar(kObservacoes100, 500, c);
    Gerador.wGrupo(QStringLiteral("/infNFSe"));
}

// Writes the 1.1 note. Compared with 1.00, expenses come between items and totals, instalments go
// under "faturas", and the remarks close the note as a series of fields. The order of the calls is
// the order of the elements.
void TNFSeW_Infisc::GerarV11()
{
    const TNFSe& n = *NFSe;
    const TContexto c{n, *this};
    Gerador.wGrupo(QStringLiteral("infNFSe versao=\"1.1\""));
    Executar(kCabecalho11, 1, c);
    Executar(kObra, 100, c);
    // With true, withheld ISS stays out of the sums. The totals then skip the group that would
    // show them and write the withheld amounts of the note instead.
    GerarItens(kDet11, 200, true);
    const TDespesaCollection& despesas = n.Despesa;
    // The surrounding group is opened only when there is at least one expense. The expense total
    // in the next table has its own condition, based on the amount and not on this count.
    if (despesas.Count() > 0) {
        Grupo("despesas");
        for (int i = 0; i < despesas.Count(); ++i) {
            TContexto d{n, *this, i + 1};
            d.Despesa = &despesas[i];
            // The base id of 300 is the same for each expense, as with items and instalments.
            Executar(kDespesa11, 300, d);
        }
        Grupo("/despesas");
    }
    // Placed after the items because of the ISS sums, and before the invoices because the layout
    // lists them last.
    Executar(kTotal11, 400, c);
    const TParcelasCollection& parcelas = n.CondicaoPagamento.Parcelas;
    // Must agree with TemParcelas, which decides whether the totals announce the value of these
    // invoices.
    if (parcelas.Count() > 0) {
        Grupo("faturas");
        for (int i = 0; i < parcelas.Count(); ++i) {
            // The position passed here becomes nItem of the invoice, so it starts at 1.
            TContexto p{n, *this, i + 1};
            p.Parcela = &parcelas[i];
            Executar(kFat11, 500, p);
        }
        Grupo("/faturas");
    }
    // Written for every 1.1 note, ahead of the remarks and whether or not there are any.
    Executar(kInfAdicLT11, 600, c);
    const QString& info = n.OutrasInformacoes;
    // Walks through the text in steps of one piece and writes an element for each. A text of 600
    // characters gives starts at 0, 250 and 500, so pieces of 250, 250 and 100; mid shortens the
    // last one by itself. An empty text does not enter the loop and leaves no element. The cut is
    // by length only and may fall inside a word.
    for (qsizetype i = 0; i < info.length(); i += kPedacoInfAdic)
        Campo(tcStr, "#601", "infAdic", 1, 100, 1, info.mid(i, kPedacoInfAdic), "");
    Gerador.wGrupo(QStringLiteral("/infNFSe"));
}

} // namespace nfse
