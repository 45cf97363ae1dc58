// The Governa RPS.

#include "fiscal/nfse/writers/nfsNFSeW_Governa.h"

#include "fiscal/nfse/model/nfsNFSe.h"
#include "platform/rtl/DateUtils.h"

namespace nfse {

using dfe::tcDe2;
using dfe::tcInt;
using dfe::tcStr;

namespace nfse_escritor_governa {

// The municipality whose provider takes the later file and print versions.
bool Municipio3104007(const TNFSe& n)
{
    // An exact comparison of text: an empty code, or one with a blank around it, counts as another
    // municipality.
    return n.PrestadorServico.Endereco.CodigoMunicipio == QLatin1String("3104007");
}

} // namespace nfse_escritor_governa

using namespace nfse_escritor_governa;

// The frame supplies the LoteRps root and asks for a prefix on it, so GerarCorpo starts directly
// with the credentials. It is built once and shared by all writers of this class, hence free of
// anything taken from a note.
const TNFSeWClass::TMoldura* TNFSeW_Governa::Moldura() const
{
    static const TMoldura m = [] {
        TMoldura r;
        r.SeparadorDecimal = QLatin1Char(',');
        r.Raiz = QStringLiteral("LoteRps");
        r.RaizPrefixada = true;
        return r;
    }();
    return &m;
}

// The prefix is generator state that the next group would pick up too. It is set to Prefixo4
// afterwards, not to whatever it was before, so call this only where Prefixo4 is the current
// prefix.
void TNFSeW_Governa::CampoRegistro(dfe::TdfeTipoCampo tipo, const char* tag, int min, int max, int ocorrencias,
                                   const QVariant& valor, const char* descricao)
{
    Gerador.Prefixo = Prefixo3;
    Campo(tipo, "", tag, min, max, ocorrencias, valor, descricao);
    Gerador.Prefixo = Prefixo4;
}

// The credentials are written with Campo under the group prefix, then everything inside InfRps
// goes through CampoRegistro. A new record element must use CampoRegistro as well, or it gets the
// prefix of the groups.
void TNFSeW_Governa::GerarCorpo()
{
    const TNFSe& n = *NFSe;
    const TValores& v = n.Servico.Valores;
    const TDadosTomador& t = n.Tomador;
    // Read once for both version elements so that they stay a pair: 3104007 gives VrsArq 4 and
    // VrsImp 5, any other municipality gives 1 and 3.
    const bool municipio3104007 = Municipio3104007(n);
    Campo(tcStr, "", "CodCadBic", 1, 15, 1, n.Prestador.InscricaoMunicipal, "");
    Campo(tcStr, "", "VrsArq", 1, 1, 1, municipio3104007 ? QStringLiteral("4") : QStringLiteral("1"), "");
    // The access key bypasses Campo and is handed to the generator wrapped in TSegredo, a type of
    // its own instead of a plain text value; keep the wrapper when changing this call. Minimum and
    // maximum are both 30, so the expected length is exact.
    Gerador.wCampoNFSe(tcStr, QString(), QStringLiteral("ChvAcs"), 30, 30, 1, dfe::TSegredo{n.Prestador.ChaveAcesso});
    Grupo("Rps");
    Grupo("InfRps");
    CampoRegistro(tcStr, "NumRps", 1, 10, 1, n.IdentificacaoRps.Numero, "Numero do RPS");
    CampoRegistro(tcStr, "CodVer", 1, 10, 1, n.CodigoVerificacao);
    CampoRegistro(tcStr, "VrsImp", 1, 1, 1, municipio3104007 ? QStringLiteral("5") : QStringLiteral("3"));
    CampoRegistro(tcStr, "NumDocTmd", 11, 14, 1, t.IdentificacaoTomador.CpfCnpj);
    CampoRegistro(tcStr, "InsEstTmd", 1, 20, 1, t.IdentificacaoTomador.InscricaoEstadual);
    CampoRegistro(tcStr, "InsMunTmd", 1, 20, 1, t.IdentificacaoTomador.InscricaoMunicipal);
    CampoRegistro(tcStr, "NomTmd", 5, 100, 1, t.RazaoSocial);
    CampoRegistro(tcStr, "DesEndTmd", 5, 100, 1, t.Endereco.Endereco);
    CampoRegistro(tcStr, "NomBaiTmd", 1, 60, 1, t.Endereco.Bairro);
    CampoRegistro(tcStr, "NomCidTmd", 1, 60, 1, t.Endereco.xMunicipio);
    CampoRegistro(tcStr, "CodEstTmd", 2, 2, 1, t.Endereco.UF);
    CampoRegistro(tcStr, "CEPTmd", 8, 8, 1, t.Endereco.CEP);
    // The provider takes no e-mail here.
    CampoRegistro(tcStr, "EmlTmd", 1, 50, 1, QString());
    CampoRegistro(tcStr, "CodAti", 4, 10, 1, n.Servico.CodigoTributacaoMunicipio);
    CampoRegistro(tcDe2, "PerAlq", 1, 15, 1, v.Aliquota);
    // Must stay between PerAlq and DatEmsRps: it writes the elements that belong at this point of
    // the record, and which ones depends on the regime.
    GerarRecolhimento();
    // Year, month and day without separators, which fills the eight characters exactly: 5 March
    // 2024 gives 20240305.
    CampoRegistro(tcStr, "DatEmsRps", 8, 8, 1, rtl::FormatDateTime(QStringLiteral("yyyymmdd"), n.DataEmissao));
    CampoRegistro(tcStr, "DatEmsNFSe", 8, 8, 1, QString());
    CampoRegistro(tcDe2, "VlrDed", 1, 16, 1, Reais(v.ValorDeducoes));
    CampoRegistro(tcDe2, "VlrDsc", 1, 1, 1, Reais(v.DescontoCondicionado));
    CampoRegistro(tcDe2, "VlrPIS", 1, 16, 1, Reais(v.ValorPis));
    CampoRegistro(tcDe2, "VlrINSS", 1, 16, 1, Reais(v.ValorInss));
    CampoRegistro(tcDe2, "VlrCofins", 1, 16, 1, Reais(v.ValorCofins));
    CampoRegistro(tcDe2, "VlrIR", 1, 16, 1, Reais(v.ValorIr));
    CampoRegistro(tcDe2, "VlrCSLL", 1, 16, 1, Reais(v.ValorCsll));
    CampoRegistro(tcDe2, "VlrOtrRtn", 1, 16, 1, Reais(v.ValorOutrasRetencoes));
    CampoRegistro(tcStr, "DesOtrRtn", 1, 16, 1, v.DescricaoOutrasRetencoes);
    // The same test as in GerarRecolhimento, so these three elements accompany RegRec and are
    // absent when FrmTrb was written. Change both tests together.
    if (!NfseRegRecToText(n.RegRec).isEmpty()) {
        const TDadosServico& s = n.Servico;
        // State and municipality fall back to the taker's address independently of each other,
        // each when its own value in the service is empty.
        CampoRegistro(tcStr, "EstServ", 1, 1, 2, s.UFPrestacao.isEmpty() ? t.Endereco.UF : s.UFPrestacao);
        CampoRegistro(tcStr, "MunSvc", 1, 1, 2,
                      s.CodigoMunicipio.isEmpty() ? t.Endereco.CodigoMunicipio : s.CodigoMunicipio);
        CampoRegistro(tcDe2, "VlrRep", 1, 16, 1, Reais(v.ValorRepasse));
    }
    CampoRegistro(tcStr, "Obs", 1, 16, 1, n.OutrasInformacoes);
    GerarItens();
    Grupo("/InfRps");
    Grupo("/Rps");
}

// Writes one of two sets of elements. Without a collection regime it is a fixed FrmTrb and the
// note's TipRec; with one it is the regime, the form of collection and the competence split into
// year and month.
void TNFSeW_Governa::GerarRecolhimento()
{
    const TNFSe& n = *NFSe;
    const QString regime = NfseRegRecToText(n.RegRec);
    if (regime.isEmpty()) {
        CampoRegistro(tcStr, "FrmTrb", 1, 2, 1, QStringLiteral("11"));
        CampoRegistro(tcStr, "TipRec", 1, 1, 1, n.TipoRecolhimento);
        return;
    }
    // The competence as a date, else the issue date.
    TDateTime competencia = 0;
    if (!rtl::TryStrToDate(n.Competencia, competencia)) competencia = n.DataEmissao;
    CampoRegistro(tcStr, "RegRec", 1, 1, 2, regime);
    CampoRegistro(tcStr, "FrmRec", 1, 1, 1, NfseFrmRecToText(n.FrmRec));
    // Year and month come from the same resolved date, so they cannot mix two sources: an
    // unreadable competence with an issue date of 5 March 2024 gives 2024 and 03.
    CampoRegistro(tcStr, "AnoCpt", 1, 1, 1, rtl::FormatDateTime(QStringLiteral("yyyy"), competencia));
    CampoRegistro(tcStr, "MesCpt", 1, 1, 1, rtl::FormatDateTime(QStringLiteral("mm"), competencia));
}

// The ItensRps group is written even when the note has no items; it is then empty.
void TNFSeW_Governa::GerarItens()
{
    const TItemServicoCollection& itens = NFSe->Servico.ItemServico;
    Grupo("ItensRps");
    for (int i = 0; i < itens.Count(); ++i) {
        const TItemServicoCollectionItem& item = itens[i];
        Grupo("ItemRps");
        // The sequence is the position in the list counted from 1, not a number stored in the
        // item.
        CampoRegistro(tcInt, "SeqItem", 1, 2, 1, i + 1);
        CampoRegistro(tcDe2, "QdeSvc", 1, 9, 1, item.Quantidade.ToDouble());
        CampoRegistro(tcDe2, "VlrUnt", 1, 16, 1, Reais(item.ValorUnitario));
        CampoRegistro(tcStr, "DesSvc", 0, 100, 1, item.Descricao);
        Grupo("/ItemRps");
    }
    Grupo("/ItensRps");
}

} // namespace nfse
