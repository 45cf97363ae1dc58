// The Governa and CONAM readers: our own Governa RPS read back, and the rules and faults of the
// Governa and CONAM notes as one table.

#include "NFSeFixturesGoverna.h"
#include "NFSeReaderSupport.h"
#include "fiscal/nfse/readers/nfsNFSeR.h"

#include <gtest/gtest.h>

#include <functional>

namespace nfse_governa_conam_reader_test {
namespace {

using namespace nfse;
using namespace nfse_fixtures;
using namespace nfse_leitor_apoio;

std::string S(const QString& s) { return s.toStdString(); }
std::string V(Currency c) { return S(rtl::FormatCurr(QStringLiteral("0.00##"), c)); }

const rtl::TDateTime kHoje = rtl::EncodeDate(2026, 3, 15) + rtl::EncodeTime(14, 30, 5, 0);

TResultado LerEm(TNFSe& n, const QString& xml, TnfseProvedor provedor, rtl::TDateTime agora)
{
    return Ler(n, xml, provedor, [agora](TNFSeR& r) { r.Relogio = [agora] { return agora; }; });
}

TEST(NFSeReaderGoverna, GoldenRpsReadBack)
{
    int lidos = 0;
    for (const TCasoGoldenRegistro& c : kCasosGoldenRegistros) {
        if (c.layout != TLayoutRegistro::Governa) continue;
        SCOPED_TRACE(c.arquivo);
        TNFSe e;
        PreencherRegistro(e, c);
        const QString xml = LerArquivo(CaminhoGolden(c.arquivo));
        // Read on two days: the reception is the day of the reading.
        for (const rtl::TDateTime dia : {kHoje, kHoje + 1}) {
            TNFSe n;
            const TResultado r = LerEm(n, xml, TnfseProvedor::proGoverna, dia);
            ASSERT_TRUE(r.ok) << S(r.erro);
            EXPECT_EQ(S(n.Prestador.InscricaoMunicipal), S(e.Prestador.InscricaoMunicipal));
            EXPECT_EQ(S(n.Prestador.ChaveAcesso), S(e.Prestador.ChaveAcesso));
            EXPECT_EQ(S(n.CodigoVerificacao), S(e.CodigoVerificacao));
            EXPECT_EQ(S(n.IdentificacaoRps.Numero), S(e.IdentificacaoRps.Numero));
            EXPECT_EQ(n.dhRecebimento, rtl::DateOf(dia));
            // Nothing else is read.
            EXPECT_EQ(S(n.InfID.ID), "");
            EXPECT_EQ(n.Servico.ItemServico.Count(), 0);
        }
        ++lidos;
    }
    EXPECT_GT(lidos, 1);
}

struct TCasoLeitura {
    const char* nome;
    TnfseProvedor provedor;
    const char* xml;
    std::function<void(const TNFSe&)> verificar;
    const char* erro = "";                     // the refusal, when the text is refused
    std::function<void(TNFSe&)> preparar = {}; // what the model held before
};

void Rodar(const TCasoLeitura& c)
{
    SCOPED_TRACE(c.nome);
    TNFSe n;
    if (c.preparar) c.preparar(n);
    const TResultado r = LerEm(n, QString::fromUtf8(c.xml), c.provedor, kHoje);
    EXPECT_EQ(S(r.erro), c.erro);
    if (!*c.erro) { EXPECT_TRUE(r.ok); }
    c.verificar(n);
}

const char* const kNotaGoverna =
    "<RetornoConsultaRPS><CodCadBic>123456</CodCadBic><ChvAcs>GOV0123456789ABCDEFGHIJKLMNOPQ</ChvAcs><NumNot>0</NumNot>"
    "<Nfse><NumNot>771</NumNot><NumRps>123</NumRps><CodVer>XY12</CodVer><RzSocialPr>Sistemas Mirav Ltda</RzSocialPr>"
    "<CNPJPr>11222333000181</CNPJPr><IEPr>0960012345</IEPr><CodCadBic>123456</CodCadBic>"
    "<EndLogradouroPr>Avenida Paulista</EndLogradouroPr><EndCidadePr>Sao Paulo</EndCidadePr><EndUFPr>SP</EndUFPr>"
    "<VlrUnt>1500,00</VlrUnt><VlrPIS>9,75</VlrPIS><VlrCofins>45,00</VlrCofins><VlrINSS></VlrINSS><VlrIR>22,50</VlrIR>"
    "<DtemiNfse>2018-03-07</DtemiNfse><NomTmd>Padaria Pao Quente Ltda</NomTmd><NumDocTmd>98765432000198</NumDocTmd>"
    "<TipRec>A</TipRec><NomCidTmd>Sao Paulo</NomCidTmd><CodEstTmd>SP</CodEstTmd><CodAti>0107</CodAti>"
    "<DesSvc>Manutencao</DesSvc><DescricaoServ>Suporte</DescricaoServ></Nfse>"
    "<ItensNfse><ItemNfse><DesSvc>Hora tecnica</DesSvc><QdeSvc>2</QdeSvc><VlrUnt>10,00</VlrUnt></ItemNfse>"
    "<ItemNfse><DesSvc>Deslocamento</DesSvc><QdeSvc>1</QdeSvc><VlrUnt>5,50</VlrUnt></ItemNfse></ItensNfse>"
    "</RetornoConsultaRPS>";

const char* const kNotaConam =
    "<Sdt_consultanotasprotocoloout><Reg20><Reg20Item><NumNf>88</NumNf><SerNf>E</SerNf><DtEmi>05/03/2021</DtEmi>"
    "<DtEmiRps>04/03/2021</DtEmiRps><DtHrGerNf>05/03/2021 10:20:30</DtHrGerNf><NumRps>0045</NumRps><SerRps>A</SerRps>"
    "<CodVernf>ZX9</CodVernf><VlIssRet>20,00</VlIssRet><TipoTribPre>SN</TipoTribPre><DtAdeSN>01/01/2020</DtAdeSN>"
    "<RazSocPre>Sistemas Mirav Ltda</RazSocPre><CpfCnpjPre>11222333000181</CpfCnpjPre><MunPre>Sao Paulo</MunPre>"
    "<VlNFS>1000,00</VlNFS><AlqIss>5,00</AlqIss><VlIss>50,00</VlIss><VlBasCalc>1000,00</VlBasCalc><VlDed>0,00</VlDed>"
    "<RazSocTom>Padaria Pao Quente Ltda</RazSocTom><CpfCnpjTom>98765432000198</CpfCnpjTom><MunTom>SAO PAULO</MunTom>"
    "<CodSrv>1.07</CodSrv><DiscrSrv>Manutencao</DiscrSrv><SitNf>1</SitNf>"
    "<Reg30><Reg30Item><TributoSigla>PIS</TributoSigla><TributoAliquota>0,65</TributoAliquota><TributoValor>6,50</"
    "TributoValor>"
    "</Reg30Item><Reg30Item><TributoSigla>ir</TributoSigla><TributoAliquota>1,5</TributoAliquota><TributoValor>15</"
    "TributoValor>"
    "</Reg30Item></Reg30></Reg20Item></Reg20></Sdt_consultanotasprotocoloout>";

QString Troca(const char* texto, const char* de, const char* para)
{
    return QString::fromUtf8(texto).replace(QString::fromUtf8(de), QString::fromUtf8(para));
}

TEST(NFSeReaderGovernaConam, Rules)
{
    using enum TnfseProvedor;
    const QByteArray semRetencao = Troca(kNotaConam, "<VlIssRet>20,00</VlIssRet>", "<VlIssRet>0</VlIssRet>").toUtf8();
    const QByteArray adesaoVazia = Troca(kNotaConam, "01/01/2020", "/  /").toUtf8();
    const QByteArray semDataRps = Troca(kNotaConam, "<DtEmiRps>04/03/2021</DtEmiRps>", "").toUtf8();
    const QByteArray pisVazio = Troca(kNotaGoverna, "<VlrPIS>9,75</VlrPIS>", "<VlrPIS></VlrPIS>").toUtf8();
    const QByteArray pisInvalido = Troca(kNotaGoverna, "<VlrPIS>9,75</VlrPIS>", "<VlrPIS>nove</VlrPIS>").toUtf8();
    const QByteArray dataInvalida =
        Troca(kNotaConam, "<DtEmi>05/03/2021</DtEmi>", "<DtEmi>2021-13-45</DtEmi>").toUtf8();
    const QByteArray truncada =
        Troca(kNotaConam, "</Reg20Item></Reg20>", "</Reg20Item><Reg20Item><NumNf>89</NumNf><DtEmi>05/0").toUtf8();
    const TCasoLeitura casos[] = {
        {"Governa without the note: the four tags", proGoverna,
         "<RetornoConsultaRPS><CodCadBic>123456</CodCadBic><ChvAcs>abc</ChvAcs><NumNot>771</NumNot><NumRps>123</NumRps>"
         "</RetornoConsultaRPS>",
         [](const TNFSe& n) {
             EXPECT_EQ(S(n.Prestador.InscricaoMunicipal), "123456");
             EXPECT_EQ(S(n.Prestador.ChaveAcesso), "abc");
             EXPECT_EQ(S(n.Numero), "771");
             EXPECT_EQ(S(n.IdentificacaoRps.Numero), "123");
             EXPECT_EQ(n.dhRecebimento, rtl::DateOf(kHoje));
             EXPECT_EQ(n.Servico.ItemServico.Count(), 0);
         }},
        {"Governa note", proGoverna, kNotaGoverna,
         [](const TNFSe& n) {
             EXPECT_EQ(S(n.Numero), "771");
             EXPECT_EQ(S(n.CodigoVerificacao), "XY12");
             EXPECT_EQ(S(n.Prestador.ChaveAcesso), "GOV0123456789ABCDEFGHIJKLMNOPQ");
             EXPECT_EQ(S(n.PrestadorServico.IdentificacaoPrestador.Cnpj), "11222333000181");
             EXPECT_EQ(S(n.PrestadorServico.Endereco.xMunicipio), "Sao Paulo");
             EXPECT_EQ(V(n.Servico.Valores.ValorServicos), "1500,00");
             EXPECT_EQ(V(n.Servico.Valores.ValorPis), "9,75");
             EXPECT_EQ(V(n.Servico.Valores.ValorInss), "0,00");
             EXPECT_EQ(n.DataEmissao, rtl::EncodeDate(2018, 3, 7));
             EXPECT_EQ(S(n.Competencia), "2018-03-07");
             EXPECT_EQ(S(n.Tomador.IdentificacaoTomador.CpfCnpj), "98765432000198");
             EXPECT_EQ(S(n.TipoRecolhimento), "A");
             EXPECT_EQ(S(n.Servico.CodigoCnae), "0107");
             EXPECT_EQ(S(n.Servico.Descricao), "Suporte");
             ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
             EXPECT_EQ(V(n.Servico.ItemServico[0].ValorTotal), "20,00");
             EXPECT_EQ(V(n.Servico.Valores.ValorLiquidoNfse), "25,50");
             EXPECT_EQ(n.Status, TnfseStatusRPS::srNormal);
         }},
        {"Governa net value added to what it held", proGoverna, kNotaGoverna,
         [](const TNFSe& n) { EXPECT_EQ(V(n.Servico.Valores.ValorLiquidoNfse), "125,50"); }, "",
         [](TNFSe& n) { n.Servico.Valores.ValorLiquidoNfse = Currency(100); }},
        {"Governa empty PIS reads as 0", proGoverna, pisVazio.constData(),
         [](const TNFSe& n) {
             EXPECT_EQ(V(n.Servico.Valores.ValorPis), "0,00");
             EXPECT_EQ(V(n.Servico.Valores.ValorCofins), "45,00");
         }},
        {"Governa PIS that is no amount", proGoverna, pisInvalido.constData(),
         [](const TNFSe& n) { EXPECT_EQ(V(n.Servico.Valores.ValorServicos), "1500,00"); },
         "Tag <VlrPIS> com conteúdo inválido. nove"},
        {"CONAM withheld 20", proCONAM, kNotaConam,
         [](const TNFSe& n) {
             const TValores& v = n.Servico.Valores;
             EXPECT_EQ(v.IssRetido, TnfseIssRetido::irRetido);
             EXPECT_EQ(V(v.ValorIssRetido), "20,00");
             EXPECT_EQ(V(v.ValorIss), "0,00");
             EXPECT_EQ(V(v.ValorLiquidoNfse), "980,00");
             EXPECT_EQ(V(n.ValoresNfse.ValorLiquidoNfse), "980,00");
             EXPECT_EQ(V(n.ValoresNfse.ValorIss), "50,00");
             EXPECT_EQ(S(n.Numero), "88");
             EXPECT_EQ(n.DataEmissao, rtl::EncodeDate(2021, 3, 5));
             EXPECT_EQ(S(n.Competencia), "03/2021");
             EXPECT_EQ(n.DataEmissaoRps, rtl::EncodeDate(2021, 3, 4));
             EXPECT_EQ(n.dhRecebimento, rtl::EncodeDate(2021, 3, 5) + rtl::EncodeTime(10, 20, 30, 0));
             EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snSim);
             EXPECT_EQ(n.DataOptanteSimplesNacional, rtl::EncodeDate(2020, 1, 1));
             EXPECT_EQ(S(n.InfID.ID), "0045A");
             EXPECT_EQ(S(n.Situacao), "1");
             EXPECT_FALSE(n.Servico.DescricaoItemListaServico.isEmpty());
             // The lower-case "ir" names no tax.
             EXPECT_EQ(V(v.AliquotaPis), "0,65");
             EXPECT_EQ(V(v.ValorPis), "6,50");
             EXPECT_EQ(V(v.AliquotaIr), "0,00");
             EXPECT_EQ(V(v.ValorIr), "0,00");
         }},
        {"CONAM not withheld", proCONAM, semRetencao.constData(),
         [](const TNFSe& n) {
             const TValores& v = n.Servico.Valores;
             EXPECT_EQ(v.IssRetido, TnfseIssRetido::irNaoRetido);
             EXPECT_EQ(V(v.ValorIss), "50,00");
             EXPECT_EQ(V(v.ValorLiquidoNfse), "1000,00");
             EXPECT_EQ(V(n.ValoresNfse.ValorLiquidoNfse), "1000,00");
         }},
        {"CONAM adhesion /  / left untouched", proCONAM, adesaoVazia.constData(),
         [](const TNFSe& n) { EXPECT_EQ(n.DataOptanteSimplesNacional, rtl::EncodeDate(2019, 6, 1)); }, "",
         [](TNFSe& n) { n.DataOptanteSimplesNacional = rtl::EncodeDate(2019, 6, 1); }},
        {"CONAM without the RPS date", proCONAM, semDataRps.constData(),
         [](const TNFSe& n) {
             EXPECT_EQ(n.DataEmissaoRps, 0.0);
             EXPECT_EQ(S(n.Numero), "88");
         }},
        {"CONAM date that is no date", proCONAM, dataInvalida.constData(), [](const TNFSe&) {},
         "Tag <DtEmi> com conteúdo inválido. 2021-13-45"},
        {"CONAM no generation time: the reading's", proCONAM,
         "<Reg20Item><NumNf>1</NumNf><DtEmiRps>04/03/2021</DtEmiRps></Reg20Item>",
         [](const TNFSe& n) {
             EXPECT_EQ(n.dhRecebimento, kHoje);
             EXPECT_EQ(n.DataEmissao, 0.0);
         }},
        {"CONAM cut short: the whole records", proCONAM, truncada.constData(),
         [](const TNFSe& n) {
             EXPECT_EQ(S(n.Numero), "88");
             EXPECT_EQ(S(n.InfID.ID), "0045A");
         }},
        {"CONAM without its groups", proCONAM, "<Reg20Item><NumNf>1</NumNf>",
         [](const TNFSe& n) { EXPECT_EQ(S(n.Numero), ""); }},
    };
    for (const TCasoLeitura& c : casos) Rodar(c);
}

} // namespace
} // namespace nfse_governa_conam_reader_test
