// The NFS-e layer the DANFSE reads, the DANFSE rules, and the component's prints as PDF text,
// document information and QR code.

#include "fiscal/nfse/RvdNFSe.h"
#include "fiscal/nfse/component/RvdNFSeNotasFiscais.h"
#include "fiscal/nfse/model/nfsConversao.h"
#include "fiscal/prints/DANFSeRLRetrato.h"
#include "fiscal/prints/DANFSeRLRetratoRules.h"
#include "fiscal/prints/RvdNFSeDANFSeRL.h"
#include "platform/print/Printers.h"
#include "platform/report/QRPrinter.h"
#include "tests/fiscal_prints/DacteDocs.h"
#include "tests/support/Golden.h"
#include "tests/support/PdfPages.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace dfe;
using namespace nfse;

namespace danfse_test {

using dacte_docs::Executa;
using dacte_docs::Output;
using dacte_docs::Pages;
using dacte_docs::PageText;

namespace {

// Gives UTF-8 bytes, so that accented literals compare directly and a failed check prints readable
// text.
std::string S(const QString& s) { return s.toStdString(); }

// Runs the call and returns the message of what it throws, or an empty text when it throws
// nothing. Comparing the result with a message therefore also proves that the call failed.
template <class F> QString Mensagem(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// All the values are plain strings, so two arguments in the wrong order still compile. The city
// goes in twice: its numeric code before the state, and its name as the last argument.
void Endereco(TEndereco& e, const char* rua, const char* numero, const char* complemento, const char* bairro,
              const char* municipio, const char* uf, const char* cep, const char* nome)
{
    e.Endereco = rua;
    e.Numero = numero;
    e.Complemento = complemento;
    e.Bairro = bairro;
    e.CodigoMunicipio = municipio;
    e.UF = uf;
    e.CEP = cep;
    e.xMunicipio = nome;
}

// The total is stored as given and not worked out from quantity and price, so callers have to pass
// figures that agree, such as 1234.5 x 1.5 = 1851.75.
void Item(TNFSe& n, const QString& descricao, double quantidade, double unitario, double total)
{
    TItemServicoCollectionItem& i = n.Servico.ItemServico.Add();
    i.Descricao = descricao;
    i.Quantidade = rtl::Currency(quantidade);
    i.ValorUnitario = rtl::Currency(unitario);
    i.ValorTotal = rtl::Currency(total);
}

// The amounts belong together, and the expected texts depend on them: 1234.50 less PIS 8.02 and
// COFINS 37.04 leaves the net 1189.44, with the ISS not taken off. The five-digit postcode and the
// "|" in the service text are there for the padding and line-break rules, so changing them changes
// other checks.
void Nota(TNFSe& n, const QString& numero = QStringLiteral("123"))
{
    n.Numero = numero;
    n.CodigoVerificacao = "AB12-CD34";
    n.Competencia = "201905";
    n.DataEmissao = rtl::EncodeDate(2019, 5, 10) + rtl::EncodeTime(14, 30, 0, 0);
    n.IdentificacaoRps.Numero = "77";
    n.IdentificacaoRps.Serie = "A1";
    n.NaturezaOperacao = TnfseNaturezaOperacao::no1;
    n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retMicroempresaMunicipal;
    n.OptanteSimplesNacional = TnfseSimNao::snSim;
    n.Servico.ItemListaServico = "14.01";
    n.Servico.DescricaoItemListaServico = "Lubrificação, limpeza e revisão de máquinas";
    n.Servico.Discriminacao = "REVISAO DO MOTOR|TROCA DE OLEO";
    auto& v = n.Servico.Valores;
    v.ValorServicos = rtl::Currency(1234.5);
    v.BaseCalculo = rtl::Currency(1234.5);
    v.Aliquota = 0.05;
    v.ValorIss = rtl::Currency(61.73);
    v.ValorPis = rtl::Currency(8.02);
    v.ValorCofins = rtl::Currency(37.04);
    v.ValorLiquidoNfse = rtl::Currency(1189.44);
    auto& p = n.PrestadorServico;
    p.IdentificacaoPrestador.Cnpj = "11222333000181";
    p.IdentificacaoPrestador.InscricaoMunicipal = "998877";
    p.RazaoSocial = "OFICINA MECANICA BOA LTDA";
    Endereco(p.Endereco, "RUA DAS OFICINAS", "55", "GALPAO 2", "INDUSTRIAL", "3509502", "SP", "13050", "CAMPINAS");
    p.Contato.Telefone = "1933334444";
    p.Contato.Email = "contato@oficina.com.br";
    auto& t = n.Tomador;
    t.IdentificacaoTomador.CpfCnpj = "52998224725";
    t.RazaoSocial = "JOSE DA SILVA";
    Endereco(t.Endereco, "AV BRASIL", "100", "", "CENTRO", "3550308", "SP", "01311000", "SAO PAULO");
}

// Holds a linked pair of components with preview off and the stub on. nfse is declared before
// danfse, so it is built first and destroyed last, and the link made in the constructor points to
// a live object throughout.
struct Danfse {
    TRvdNFSe nfse;
    TRvdNFSeDANFSeRL danfse;
    Danfse()
    {
        danfse.SetRvdNFSe(&nfse);
        danfse.SetPathPDF(Output() + "/");
        danfse.Sistema = "Mirav";
        danfse.Usuario = "MARIA";
        danfse.Prefeitura = "PREFEITURA MUNICIPAL DE CAMPINAS;SECRETARIA DE FINANÇAS";
        danfse.MostraPreview = false;
        danfse.ImprimeCanhoto = true;
        nfse.Configuracoes().WebServices().QuebradeLinha = "|";
    }
    QString Pdf(TNFSe& n)
    {
        danfse.ImprimirDANFSePDF(&n);
        return danfse.ArquivoPDF();
    }
    // Builds the form without going through the component's print methods, so the line-break
    // marker has to be set here by hand. It is set on the class and stays in force for forms built
    // later. Receber must come before Prepare, which lays out the data handed over. The caller
    // owns the form and has to keep it while using its elements.
    std::unique_ptr<TfrlDANFSeRLRetrato> Form(TNFSe& n)
    {
        TfrlDANFSeRLRetrato::SetLineBreakMarker("|");
        auto f = std::make_unique<TfrlDANFSeRLRetrato>();
        f->Receber(&n, &danfse);
        EXPECT_TRUE(f->RLNFSe.Prepare()) << S(f->RLNFSe.ErrorText());
        return f;
    }
    QString Text(TNFSe& n) { return Form(n)->RLNFSe.Pages().pages.at(0).Text(); }
};

} // namespace

TEST(NfseLayer, DescriptionsCityNamesAndFileKey)
{
    EXPECT_EQ(S(IssRetidoDescription(TnfseIssRetido::irRetido)), "1 - Sim");
    EXPECT_EQ(S(IssRetidoDescription(TnfseIssRetido::irSubstituicao)), "3 - Substituição");
    // A value outside the enumeration gives an empty text instead of an error; the same holds for
    // the regime 15 and the unknown city code below.
    EXPECT_EQ(S(IssRetidoDescription(TnfseIssRetido(9))), "");
    EXPECT_EQ(S(NfseNaturezaOperacaoDescription(TnfseNaturezaOperacao::no51, TnfseProvedor::proNenhum)),
              "5.1 - Tributacao No Municipio com retenção de ISS");
    // A value the table leaves out.
    EXPECT_EQ(S(NfseNaturezaOperacaoDescription(TnfseNaturezaOperacao::no104, TnfseProvedor::proNenhum)), "");
    const struct {
        TnfseNaturezaOperacao v;
        const char* texto;
    } naturezas[] = {{TnfseNaturezaOperacao::no2, "2 - Tributação fora do município"},
                     {TnfseNaturezaOperacao::no4, "4 - Imune"},
                     {TnfseNaturezaOperacao::no5, "5 - Exigibilidade susp. por decisão judicial"},
                     {TnfseNaturezaOperacao::no6, "6 - Exigibilidade susp. por proced. adm."}};
    for (const auto& k : naturezas)
        EXPECT_EQ(S(NfseNaturezaOperacaoDescription(k.v, TnfseProvedor::proNenhum)), k.texto);
    EXPECT_EQ(S(NfseRegimeEspecialDescription(TnfseRegimeEspecialTributacao::retOutros)), "14 - Outros/Sem Vinculo");
    EXPECT_EQ(S(NfseRegimeEspecialDescription(TnfseRegimeEspecialTributacao(15))), "");
    EXPECT_EQ(S(NfseSimNaoDescription(TnfseSimNao::snNao)), "Não");
    EXPECT_EQ(S(IbgeCodeToCityName(3550308)), "Sao Paulo/SP");
    EXPECT_EQ(S(IbgeCodeToCityName(5300108)), "Brasilia/DF");
    EXPECT_EQ(S(IbgeCodeToCityName(1234567)), "");

    TRvdNFSe c;
    TNFSe n;
    Nota(n);
    // The short key is the note number followed by the RPS series, 123 and A1. Once the number is
    // empty, the RPS number 77 takes its place.
    EXPECT_EQ(S(c.NFSeFileKey(&n)), "123A1");
    n.Numero.clear();
    EXPECT_EQ(S(c.NFSeFileKey(&n)), "77A1");
    EXPECT_EQ(S(Mensagem([&] { c.NFSeFileKey(nullptr); })), "Não foi informado o objeto TNFSe para gerar a chave!");

    // The long key: state code, YYMM, the CNPJ's digits, model 56 and the number in fifteen.
    c.Configuracoes().Arquivos().NomeLongoNFSe = true;
    c.Configuracoes().WebServices().SetUF("SP");
    n.Numero = "123";
    // The punctuation must drop out, because the key takes just the fourteen digits.
    n.PrestadorServico.IdentificacaoPrestador.Cnpj = "11.222.333/0001-81";
    EXPECT_EQ(S(c.NFSeFileKey(&n)), "35"
                                    "1905"
                                    "11222333000181"
                                    "56"
                                    "000000000000123");
    // Two fallbacks in one key: a number that is not purely numeric counts as zero and fills its
    // fifteen places with zeros, and an empty CNPJ in PrestadorServico gives way to the one in
    // Prestador. The change of state moves the leading code from 35 to 11.
    n.Numero = "A-12";
    n.PrestadorServico.IdentificacaoPrestador.Cnpj.clear();
    n.Prestador.Cnpj = "99888777000166";
    c.Configuracoes().WebServices().SetUF("RO");
    EXPECT_EQ(S(c.NFSeFileKey(&n)), "11"
                                    "1905"
                                    "99888777000166"
                                    "56"
                                    "000000000000000");
    // The parts are fitted to their widths unevenly. The state code 123 is cut to 12 and the
    // nineteen-digit number to its first fifteen digits, the model 7 is padded to 07, but the CNPJ
    // "1" goes in as it is, so the key can come out shorter than usual.
    EXPECT_EQ(S(BuildNfseKey(123, "1", 7, 1234567890123456789LL, rtl::EncodeDate(2026, 1, 2))), "12"
                                                                                                "2601"
                                                                                                "1"
                                                                                                "07"
                                                                                                "123456789012345");
}

TEST(NfseLayer, ProviderMarkerLinksAndBaseOperations)
{
    QTemporaryDir dir;
    // The file object ends with the lambda, which closes the file and puts its text on disk before
    // the component reads it. A failed assertion in here leaves the lambda, not the whole test.
    auto escreve = [&](const char* nome, const char* texto) {
        QFile f(dir.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    escreve("Cidades.ini", "[3509502]\nProvedor=ABRASF\n[3550308]\nProvedor=SEMARQUIVO\n");
    escreve("ABRASF.ini", "[Geral]\nQuebradeLinha= ENTER \n");
    TRvdNFSe c;
    TGeralConfNFSe& geral = c.Configuracoes().Geral();
    geral.PathIniCidades = dir.path();
    geral.PathIniProvedor = dir.path();
    // Both folders must be set first, since this call reads them: the city's section names the
    // provider, and the provider's own file gives the marker. " ENTER " is trimmed and becomes a
    // line break. The second city names a provider with no file, so the call throws and the marker
    // ends up empty, not left over from the first city.
    geral.SetCodigoMunicipio(3509502);
    EXPECT_EQ(S(geral.QuebradeLinha), "\r\n");
    EXPECT_THROW(geral.SetCodigoMunicipio(3550308), rtl::Exception);
    EXPECT_EQ(S(geral.QuebradeLinha), "");

    TRvdNFSeDANFSeClass base;
    EXPECT_EQ(base.TamanhoFonte, 6);
    EXPECT_TRUE(base.FormatarNumeroDocumentoNFSe);
    EXPECT_FALSE(base.Cancelada);
    EXPECT_EQ(base.Provedor, nfse::TnfseProvedor::proNenhum);
    // The base class prints nothing itself: each of the three operations throws, with its own name
    // as the message.
    EXPECT_EQ(S(Mensagem([&] { base.VisualizarDANFSe(); })), "VisualizarDANFSe");
    EXPECT_EQ(S(Mensagem([&] { base.ImprimirDANFSe(); })), "ImprimirDANFSe");
    EXPECT_EQ(S(Mensagem([&] { base.ImprimirDANFSePDF(); })), "ImprimirDANFSePDF");
    rvd::TRvdComponent outro;
    EXPECT_EQ(S(Mensagem([&] { base.SetRvdNFSe(&outro); })), "RvdDANFSe.NFSe deve ser do tipo TRvdNFSe");
    // Linking works in both directions, so after this call the NFS-e component also knows its
    // printer. base is declared after c and is therefore destroyed before it.
    base.SetRvdNFSe(&c);
    EXPECT_EQ(c.DANFSE(), &base);
    TRvdNFSeDANFSeRL rl;
    EXPECT_TRUE(rl.PrintDialog);
    EXPECT_FALSE(rl.DetalharServico);
    EXPECT_EQ(S(Mensagem([&] { rl.VisualizarDANFSe(); })), "VisualizarDANFSe");
    rl.ApplyScreenPreset(false);
    EXPECT_FALSE(rl.PrintDialog);
    EXPECT_EQ(rl.TamanhoFonte, 6);
    EXPECT_DOUBLE_EQ(rl.MargemDireita, 0.51);
    EXPECT_TRUE(rl.PathPDF().contains("nfse")) << S(rl.PathPDF());
}

TEST(DanfseRules, CompetenceNumberRateAndTaxIds)
{
    // Four ways of writing May 2019 give the same month and year. An empty value leaves the bare
    // slash.
    const std::pair<const char*, const char*> competencias[] = {
        {"201905", "05/2019"}, {"2019-05-01", "05/2019"}, {"01/05/2019", "05/2019"}, {"05/2019", "05/2019"}, {"", "/"}};
    for (const auto& [dado, impresso] : competencias) EXPECT_EQ(S(danfse::Competencia(dado)), impresso) << dado;
    EXPECT_EQ(S(danfse::NumeroNota("123")), "00000000123");
    EXPECT_EQ(S(danfse::NumeroNota("12A")), "00000000000");
    // A rate below 1 is read as a fraction and multiplied by 100, so 0.05 prints as 5,00. From 1
    // up it is already a percentage: 1 stays 1,00 and is not taken as 100.
    const std::pair<double, const char*> aliquotas[] = {{0.05, "5,00"}, {5, "5,00"}, {1, "1,00"}, {0, "0,00"}};
    for (const auto& [a, impresso] : aliquotas) EXPECT_EQ(S(danfse::Aliquota(a)), impresso) << a;
    EXPECT_EQ(S(danfse::Money(rtl::Currency(1234567.891))), "1.234.567,89");
    // The length chooses the mask: eleven digits print as a CPF and fourteen as a CNPJ.
    EXPECT_EQ(S(danfse::TakerCpfCnpj("52998224725")), "529.982.247-25");
    EXPECT_EQ(S(danfse::TakerCpfCnpj("11222333000181")), "11.222.333/0001-81");
    EXPECT_EQ(S(danfse::TakerCpfCnpj("")), ""); // mended: no row of zeros
    EXPECT_EQ(S(danfse::Cnpj("")), "");
    EXPECT_EQ(S(danfse::Cep("")), "00000-000");
    EXPECT_EQ(S(danfse::Cep("13050")), "13050-000");
    EXPECT_EQ(S(danfse::ReplaceMarker("A|B", "|")), "A\r\nB");
    // The marker is matched without regard to case, so XBR finds "xbr". An empty marker leaves the
    // text as it was.
    EXPECT_EQ(S(danfse::ReplaceMarker("AxbrB", "XBR")), "A\r\nB");
    EXPECT_EQ(S(danfse::ReplaceMarker("A|B", "")), "A|B");
}

TEST(DanfseRules, PartiesFallbacksServiceCodeAndQrAddress)
{
    TRvdNFSeDANFSeRL d;
    TNFSe n;
    Nota(n);
    // With no company name in the document, the trade name steps in. A name set on the component
    // then goes before that trade name.
    n.PrestadorServico.RazaoSocial.clear();
    n.PrestadorServico.NomeFantasia = "OFICINA BOA";
    EXPECT_EQ(S(danfse::Provider(n, d).Nome), "OFICINA BOA");
    d.RazaoSocial = "RAZAO DO COMPONENTE";
    EXPECT_EQ(S(danfse::Provider(n, d).Nome), "RAZAO DO COMPONENTE");
    // The document has no street, so the component's is used, trimmed of its outer blanks. The
    // document's number 100 and district are not attached to it; just the postcode follows, and an
    // empty one prints as zeros.
    n.Tomador.Endereco.Endereco.clear();
    n.Tomador.Endereco.CEP.clear();
    d.T_Endereco = " RUA DO COMPONENTE ";
    EXPECT_EQ(S(danfse::Taker(n, d).Endereco), "RUA DO COMPONENTE - CEP: 00000-000");
    TNFSe outra;
    Nota(outra);
    EXPECT_EQ(S(danfse::Provider(outra, d).Endereco), "RUA DAS OFICINAS, 55 - INDUSTRIAL - CEP: 13050-000");

    danfse::TServiceCode s = danfse::ServiceCode(n, "MECANICA");
    EXPECT_TRUE(s.Visible);
    EXPECT_EQ(S(s.Lines.join("|")), "Atividade: MECANICA|14.01 - Lubrificação, limpeza e revisão de máquinas");
    // Without a description the 14.01 is not printed either, although the code is still set:
    // "Atividade:" moves to the caption and the activity is the single line left. With neither of
    // the two the block is hidden.
    n.Servico.DescricaoItemListaServico.clear();
    s = danfse::ServiceCode(n, "MECANICA");
    EXPECT_EQ(S(s.Caption + s.Lines.join("|")), "Atividade:MECANICA");
    EXPECT_FALSE(danfse::ServiceCode(n, "").Visible);

    // The address is cut out of the text around it: the words before it and the trailing blank go.
    // The scheme is recognised in capitals and keeps its case.
    n.Link = "Consulte: HTTPS://nfse.campinas.sp.gov.br/consulta?c=1 ";
    EXPECT_EQ(S(danfse::QrAddress(n)), "HTTPS://nfse.campinas.sp.gov.br/consulta?c=1");
    n.Link.clear();
    n.OutrasInformacoes = "veja https://nfse.campinas.sp.gov.br";
    EXPECT_EQ(S(danfse::QrAddress(n)), ""); // https only in the other information: none
    n.OutrasInformacoes = "veja http://nfse.campinas.sp.gov.br/x";
    EXPECT_EQ(S(danfse::QrAddress(n)), "http://nfse.campinas.sp.gov.br/x");
}

TEST(DanfsePdf, FixtureGoldenTitleKeywordsAndStub)
{
    Danfse t;
    TNFSe n;
    Nota(n);
    // The cancellation moment is the one sign of cancellation given here; the component's
    // Cancelada flag is not touched, and the page must still say NFS-e CANCELADA.
    n.NfseCancelamento.DataHora = rtl::EncodeDate(2019, 5, 11) + rtl::EncodeTime(9, 0, 0, 0);
    const QString pdf = t.Pdf(n);
    EXPECT_TRUE(pdf.endsWith("/123A1-nfse.pdf")) << S(pdf);
    ASSERT_TRUE(QFileInfo::exists(pdf)) << S(pdf);
    EXPECT_EQ(Pages(pdf), 1);
    QString texto = PageText(pdf, 1);
    // Most of these texts come straight from the fixture; 45,06 is a sum, PIS 8.02 plus COFINS
    // 37.04. The line feed after REVISAO DO MOTOR shows that the "|" was turned into a line break.
    for (const char* s :
         {"REVISAO DO MOTOR\n", "TROCA DE OLEO", "00000000123", "05/2019", "Sao Paulo/SP", "529.982.247-25",
          "11.222.333/0001-81", "NFS-e CANCELADA", "VALOR TOTAL DA NOTA = R$ 1.234,50", "5,00",
          "1 - Tributação no município", "1 - Microempresa municipal", "Recebi(emos) de",
          "Emissão:10/05/19-Tomador:JOSE DA SILVA-Total:1.189,44", "SECRETARIA DE FINANÇAS", "Desenvolvido por Mirav",
          "USUÁRIO: MARIA", "45,06"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
    // The print moment changes from run to run: out of the reference.
    texto.replace(QRegularExpression("DATA E HORA DA IMPRESSÃO: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d"),
                  "DATA E HORA DA IMPRESSÃO: --/--/---- --:--");
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_PRINTS_GOLDEN_DIR "/danfse-retrato-123.txt"), texto.toUtf8()));
    const QString info = Executa("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains("NFSe - 123")) << S(info);
    EXPECT_TRUE(info.contains(QString::fromUtf8(
        "Número:123; Data de emissão: 10/05/2019; Tomador: JOSE DA SILVA; CNPJ: 52998224725; Valor total: 1.234,50")))
        << S(info);
    const QString png = QFileInfo(pdf).path() + "/danfse-pagina1.png";
    // With -singlefile the tool adds the extension itself, so the name is passed without its last
    // four characters, ".png".
    testsupport::PdfToPng({"-r", "100", "-singlefile", "-f", "1", "-l", "1"}, pdf, png.left(png.size() - 4));
    EXPECT_TRUE(QFileInfo::exists(png));

    t.danfse.ImprimeCanhoto = false;
    EXPECT_FALSE(t.Text(n).contains("Recebi(emos) de"));
    // No logo: the emblem; a logo that is neither a file nor picture data: nothing.
    auto* emblema = dynamic_cast<TQRImage*>(t.Form(n)->Element("rliLogo"));
    ASSERT_NE(emblema, nullptr);
    EXPECT_FALSE(emblema->Picture().isNull());
    t.danfse.Logo = "sem-logo.bmp";
    EXPECT_TRUE(dynamic_cast<TQRImage*>(t.Form(n)->Element("rliLogo"))->Picture().isNull());
    t.danfse.Logo.clear();
}

TEST(DanfsePdf, ItemisedServicesQrCodeAndErrors)
{
    Danfse t;
    t.danfse.DetalharServico = true;
    TNFSe n;
    Nota(n);
    Item(n, "TROCA|DE OLEO", 2, 50, 100);
    Item(n, "FILTRO", 1234.5, 1.5, 1851.75);
    QString texto = t.Text(n);
    for (const char* s : {"Qtde", "Descrição", "Total", "2,00", "50,00", "100,00", "1.234,50", "1.851,75", "FILTRO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
    // The item list replaces the free service text instead of printing beside it.
    EXPECT_FALSE(texto.contains("REVISAO DO MOTOR"));
    EXPECT_LT(texto.indexOf("Qtde"), texto.indexOf("TROCA\nDE OLEO")) << S(texto);
    EXPECT_LT(texto.indexOf("TROCA\nDE OLEO"), texto.indexOf("FILTRO"));
    // With detailing on and no items the column titles still print, and the free text is not
    // brought back in their place.
    n.Servico.ItemServico.Clear();
    texto = t.Text(n);
    EXPECT_TRUE(texto.contains("Qtde"));
    EXPECT_FALSE(texto.contains("FILTRO"));
    // A long list: the items go on over the page, under both titles again.
    for (int i = 1; i <= 70; ++i) Item(n, QStringLiteral("ITEM %1;").arg(i), 1, 1, 1);
    auto longa = t.Form(n);
    ASSERT_EQ(longa->RLNFSe.PageCount(), 2);
    const QString p1 = longa->RLNFSe.Pages().pages[0].Text(), p2 = longa->RLNFSe.Pages().pages[1].Text();
    // Each description ends in a semicolon, so counting semicolons over both pages counts items:
    // 70 means none was lost or printed twice at the break. It also tells "ITEM 7;" from "ITEM
    // 70;". The provider's block must stay on the first page.
    EXPECT_EQ(p1.count(";") + p2.count(";"), 70);
    EXPECT_TRUE(p2.contains("ITEM 70;") && p2.contains("Qtde") &&
                p2.contains(QString::fromUtf8("DISCRIMINAÇÃO DOS SERVIÇOS")));
    EXPECT_FALSE(p2.contains(QString::fromUtf8("PRESTADOR DE SERVIÇOS")));
    n.Servico.ItemServico.Clear();

    t.danfse.DetalharServico = false;
    n.Link = "https://nfse.campinas.sp.gov.br/consulta?c=AB12";
    const QString pdf = t.Pdf(n);
    const QString png = QFileInfo(pdf).path() + "/qr.png";
    // The page is drawn at 300 dots to the inch and read back by a barcode reader, so the check
    // covers the code as printed and not just the text given to it. The reader's output ends in a
    // line feed, hence contains and not an equality.
    testsupport::PdfToPng({"-r", "300", "-singlefile", "-f", "1", "-l", "1"}, pdf, png.left(png.size() - 4));
    EXPECT_TRUE(Executa("zbarimg", {"-q", "--raw", png}).contains(n.Link));
    auto f = t.Form(n);
    // The memo is 643 wide here and the code starts at 648, so the additional data does not run
    // under the picture.
    EXPECT_EQ(f->MemoOf("rlmDadosAdicionais")->Width, 643);
    ASSERT_NE(f->Element("imgQRCode"), nullptr);
    EXPECT_EQ(f->Element("imgQRCode")->Left, 648);

    t.danfse.SetPathPDF(QString());
    const QString erro = Mensagem([&] { TfrlDANFSeRLRetrato::SavePdf(t.danfse, n, ""); });
    EXPECT_EQ(S(erro), "Erro ao gerar PDF. Arquivo não informado");
}

TEST(DanfsePrint, LoadedNotesAsOneJobEachFromPageOne)
{
    Danfse t;
    for (const char* num : {"1", "2", "3"}) Nota(t.nfse.NotasFiscais().AddItem().NFSe(), num);
    t.danfse.Impressora = TPrinter::VirtualPrinterName;
    t.danfse.ImprimirDANFSe();
    const QString job = Printer().LastJobFile();
    ASSERT_TRUE(QFileInfo::exists(job)) << S(Printer().LastError());
    ASSERT_EQ(Pages(job), 3);
    for (int pagina = 1; pagina <= 3; ++pagina) {
        const QString texto = PageText(job, pagina);
        // The eleven-digit form of the number, ten zeros and one digit, ties each page to its note
        // in loading order. The page count is 1/1 on all three, so each note counts its own pages
        // although they share one job.
        EXPECT_TRUE(texto.contains(QStringLiteral("0000000000%1").arg(pagina))) << pagina;
        EXPECT_TRUE(QRegularExpression("1\\s*/\\s*1").match(texto).hasMatch()) << S(texto);
    }
    EXPECT_EQ(TfrlDANFSeRL::Instances(), 0);

    // PrintDialog on: the print setup is asked once for the job; cancelled, nothing prints.
    int perguntas = 0;
    bool imprime = false;
    // The hook counts the questions and answers with imprime, false at first and true later; the
    // third question throws instead. It already sees 3 pages, so the whole job is prepared before
    // anyone is asked. It captures locals by reference and must not outlive this test.
    SetPrintSetupHook([&](TQRPrinter& printer) {
        ++perguntas;
        EXPECT_EQ(printer.PageCount(), 3);
        if (perguntas == 3) throw rtl::Exception("impressora desligada");
        return imprime;
    });
    t.danfse.PrintDialog = true;
    EXPECT_NO_THROW(t.danfse.ImprimirDANFSe());
    EXPECT_EQ(perguntas, 1);
    // A refusal is no error: the call returns normally, and the last job file is still the one
    // from the first print.
    EXPECT_EQ(Printer().LastJobFile(), job);
    imprime = true;
    t.danfse.ImprimirDANFSe();
    EXPECT_EQ(perguntas, 2);
    EXPECT_NE(Printer().LastJobFile(), job);
    // A failure passes to the caller and the forms are freed all the same.
    EXPECT_EQ(S(Mensagem([&] { t.danfse.ImprimirDANFSe(); })), "impressora desligada");
    EXPECT_EQ(TfrlDANFSeRL::Instances(), 0);
    t.danfse.PrintDialog = false;
    t.danfse.ImprimirDANFSe();
    EXPECT_EQ(perguntas, 3) << "off: no print dialog";
    // Removed before the captured counter and flag go out of scope; a later print with the dialog
    // on would otherwise call into dead variables.
    SetPrintSetupHook(nullptr);

    // An empty list prints nothing.
    TRvdNFSe vazio;
    TRvdNFSeDANFSeRL d2;
    d2.SetRvdNFSe(&vazio);
    d2.MostraPreview = false;
    // Neither printing nor the PDF treats an empty list as an error, and the PDF name stays empty,
    // so a caller can tell from it that no file was made.
    EXPECT_NO_THROW(d2.ImprimirDANFSe());
    EXPECT_NO_THROW(d2.ImprimirDANFSePDF());
    EXPECT_EQ(S(d2.ArquivoPDF()), "");
}

} // namespace danfse_test
