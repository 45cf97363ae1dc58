// What the portrait DAMDFE prints: the numbers and captions of the header, the protocol line, the
// road band's columns, the documents of a municipality over two columns and the footer's notices.

#include "fiscal/prints/DAMDFeRLRetratoRules.h"
#include "platform/rtl/Currency.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace damdfe_rules_test {

using namespace damdfe;
using CteMdfe::TMDFe;

std::string S(const QString& s) { return s.toStdString(); }

// A road manifest with a tractor, one trailer and two drivers, but no insurance and no toll
// vouchers, which the tests add where they need them. It is returned by value, so changes in one
// test don't reach another.
TMDFe Rodoviario()
{
    TMDFe m;
    m.Id = "MDFe50261211222333000181580010000012341876543210";
    m.ide.nMDF = 1234;
    m.ide.serie = 1;
    m.ide.tpAmb = CteMdfe::TAmbiente::Producao;
    m.ide.dhEmi = QDateTime(QDate(2026, 12, 17), QTime(10, 30, 5));
    m.emit_.CNPJCPF = "11222333000181";
    m.rodo.infANTT.RNTRC = "12345678";
    // Lower case without a hyphen here, upper case with one on the trailer: both forms must come
    // out as ABC-1234 and XYZ-9876.
    m.rodo.veicTracao.placa = "abc1234";
    m.rodo.veicTracao.UF = "SP";
    CteMdfe::TVeiculo reboque;
    reboque.placa = "XYZ-9876";
    reboque.UF = "MS";
    m.rodo.veicReboque.push_back(reboque);
    m.rodo.condutor.push_back({"JOÃO DA SILVA", "52998224725"});
    // This CPF already has its punctuation and the first has none; both print in the same form.
    m.rodo.condutor.push_back({"MARIA SOUZA", "123.456.789-09"});
    m.tot.qNFe = 5;
    m.tot.qCarga = 1500.5;
    m.tot.vCarga = 123456.78;
    m.protMDFe.cStat = 100;
    m.protMDFe.nProt = "950260000000123";
    m.protMDFe.dhRecbto = QDateTime(QDate(2026, 12, 17), QTime(10, 31, 0));
    return m;
}

TEST(DamdfeRules, HeaderAndCargoInBrazilianFormsWhateverTheLocale)
{
    // A default-constructed QLocale copies the current default, which is put back at the end so
    // that later tests run under the locale they started with.
    const QLocale antes;
    // Under this locale 1500.5 would be written with a comma for thousands and a point for
    // decimals, so any formatting that followed the default would fail the checks below.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TMDFe m = Rodoviario();
    EXPECT_EQ(S(NumeroMDFe(m.ide.nMDF)), "000.001.234");
    EXPECT_EQ(S(Serie(m.ide.serie)), "001");
    EXPECT_EQ(S(ReportTitle(m.ide.nMDF)), "DAMDFe - MDFe nº 000.001.234");
    EXPECT_EQ(S(PdfKeywords(m)), "Número:000.001.234; Data de emissão: 17/12/2026; CNPJ: 11222333000181");
    // The "MDFe" prefix is removed before the 44 digits are used, and the grouped form is eleven
    // groups of four.
    EXPECT_EQ(S(KeyDigits(m)), "50261211222333000181580010000012341876543210");
    EXPECT_EQ(S(KeyGroups(m)), "5026 1211 2223 3300 0181 5800 1000 0012 3418 7654 3210");
    EXPECT_EQ(S(ModalCaption(1)), "MODAL RODOVIÁRIO DE CARGA");
    EXPECT_EQ(S(ModalCaption(3)), "MODAL AQUAVIÁRIO DE CARGA");
    EXPECT_EQ(S(SecondQuantity(m).Caption + " " + SecondQuantity(m).Value), "QTDE NF-e 5");
    m.tot.qMDFe = 2;
    // A manifest count above zero takes the place of the NF-e count, which is still 5 at this
    // point.
    EXPECT_EQ(S(SecondQuantity(m).Caption + " " + SecondQuantity(m).Value), "QTDE MDF-e 2");
    // With no unit set the caption reads Ton.
    EXPECT_EQ(S(WeightCaption(m)), "PESO TOTAL (Ton)");
    m.tot.cUnid = CteMdfe::TCUnidMdfe::KG;
    EXPECT_EQ(S(WeightCaption(m)), "PESO TOTAL (Kg)");
    // The unit changes the caption and not the figure: 1500.5 prints with four decimals under Kg,
    // with no conversion.
    EXPECT_EQ(S(Weight(m)), "1.500,5000");
    EXPECT_EQ(S(CargoValue(m)), "123.456,78");
    QLocale::setDefault(antes);
}

TEST(DamdfeRules, RoadBand)
{
    TMDFe m = Rodoviario();
    EXPECT_EQ(Plates(m), (QStringList{"ABC-1234 - SP", "XYZ-9876 - MS"}));
    // The trailer has no owner number of its own, so the manifest's is repeated and the list keeps
    // one entry per vehicle, in step with Plates().
    EXPECT_EQ(Rntrc(m), (QStringList{"12345678", "12345678"}));
    // The owner's own first; without it the manifest's of its layout version.
    const struct {
        const char* versao;
        const char* dono;
        const char* rntrc;
    } casos[] = {{"3.00", "87654321", "87654321"},
                 {"3.00", "", "12345678"},
                 {"1.00", "", "99999999"},
                 {"1.00", "87654321", "87654321"}};
    for (const auto& c : casos) {
        // Each case starts from a fresh manifest. The older field gets 99999999 while infANTT
        // keeps 12345678, so the result shows which of the two was read.
        TMDFe v = Rodoviario();
        v.versao = c.versao;
        v.rodo.RNTRC = "99999999";
        v.rodo.veicReboque[0].prop.RNTRC = c.dono;
        // value(1) is the trailer, and gives an empty string if the list is too short. Version
        // 1.00 without an owner's number yields 99999999; with one, the owner's 87654321 wins in
        // both versions.
        EXPECT_EQ(Rntrc(v).value(1), c.rntrc) << c.versao << " " << c.dono;
        // The tractor follows the layout version alone; the trailer owner's number doesn't affect
        // it.
        EXPECT_EQ(Rntrc(v).value(0), QString(c.versao) == "3.00" ? "12345678" : "99999999") << c.versao;
    }
    // Toll vouchers: those of the rodo itself when it has any, else those of infANTT.
    EXPECT_TRUE(TollVouchers(m).Fornecedor.isEmpty());
    m.rodo.infANTT.valePed.disp.push_back(
        {"11222333000181", "22333444000181", "", "0001234567", rtl::Currency(45.9), "01"});
    m.rodo.infANTT.valePed.disp.push_back({"33444555000181", "", "52998224725", "77", rtl::Currency(12), ""});
    TTollVouchers vales = TollVouchers(m);
    // A voucher without a responsible CNPJ keeps an empty entry, so that the three lists have the
    // same length and row i of each belongs to the same voucher.
    EXPECT_EQ(vales.Responsavel, (QStringList{"22.333.444/0001-81", ""}));
    EXPECT_EQ(vales.Fornecedor, (QStringList{"11.222.333/0001-81", "33.444.555/0001-81"}));
    EXPECT_EQ(vales.Comprovante, (QStringList{"0001234567", "77"}));
    m.rodo.valePed.disp.push_back({"44555666000181", "11222333000181", "", "5", rtl::Currency(1), ""});
    vales = TollVouchers(m);
    // One voucher in the rodo itself hides both of infANTT; the two lists are not merged.
    EXPECT_EQ(vales.Fornecedor, QStringList{"44.555.666/0001-81"});
    EXPECT_EQ(vales.Comprovante, QStringList{"5"});
    EXPECT_EQ(DriverCpfs(m), (QStringList{"529.982.247-25", "123.456.789-09"}));
    EXPECT_EQ(DriverNames(m), (QStringList{"JOÃO DA SILVA", "MARIA SOUZA"}));
    // Without insurance the caption stops after the dash instead of naming somebody.
    EXPECT_EQ(S(InsuranceCaption(m)), "Responsável pelo Seguro - ");
    m.seg.push_back({2, "", "SEGURADORA X", "", "APOL-1", {}});
    EXPECT_EQ(S(InsuranceCaption(m)), "Responsável pelo Seguro - TOMADOR SERVICO");
    m.seg.front().respSeg = 1;
    EXPECT_EQ(S(InsuranceCaption(m)), "Responsável pelo Seguro - EMITENTE");
}

TEST(DamdfeRules, ProtocolLine)
{
    TMDFe m = Rodoviario();
    // Protocol number, three spaces, then the receipt time with seconds.
    EXPECT_EQ(S(ProtocolLine(m, "")), "950260000000123   17/12/2026 10:31:00");
    // A protocol given by the component is printed as it stands and replaces both number and time.
    EXPECT_EQ(S(ProtocolLine(m, "PROTOCOLO DADO")), "PROTOCOLO DADO");
    m.protMDFe.dhRecbto = QDateTime();
    // An invalid receipt time prints as nothing, but the three separating spaces remain.
    EXPECT_EQ(S(ProtocolLine(m, "")), "950260000000123   ");
    // Contingency: the 168-hour notice even with the component's protocol set.
    m.ide.tpEmis = 2;
    // Contingency is decided before the given protocol is looked at. The date is that of issue,
    // without seconds: 10:30:05 prints as 10:30.
    EXPECT_EQ(S(ProtocolLine(m, "PROTOCOLO DADO")),
              "EMISSÃO EM CONTINGÊNCIA. Obrigatória a autorização em 168 horas após esta Emissão (17/12/2026 10:30)");
}

TEST(DamdfeRules, AMunicipalityDealsItsDocumentsLeftAndRight)
{
    CteMdfe::TInfMunDescarga d;
    d.xMunDescarga = "SÃO PAULO";
    d.chCTe << "35261211222333000181570010000000071123456785";
    for (int i = 1; i <= 4; ++i) d.chNFe << "352612112223330001815500100000000" + QString::number(i) + "1000000019";
    // Five documents alternate between the columns, starting on the left: the CT-e, then NF-e 2
    // and 4 go left, NF-e 1 and 3 go right. An odd count therefore leaves the left column one
    // longer.
    const TMunicipio r = Municipio(d, "11222333000181");
    EXPECT_EQ(S(r.Caption), "Município SÃO PAULO ");
    ASSERT_EQ(r.Left.size(), 3);
    ASSERT_EQ(r.Right.size(), 2);
    // The kind is padded to 14 characters so that the keys line up under one another: "CT-e" takes
    // ten spaces, "MDF-e" nine.
    EXPECT_EQ(S(r.Left[0]), "CT-e          3526 1211 2223 3300 0181 5700 1000 0000 0711 2345 6785");
    EXPECT_TRUE(r.Right[0].startsWith("NF-e          3526")) << S(r.Right[0]);
    EXPECT_TRUE(r.Left[1].startsWith("NF-e          ")) << S(r.Left[1]);

    // Every kind, in the lists' order, dealt across them.
    CteMdfe::TInfMunDescarga t;
    t.xMunDescarga = "SANTOS";
    t.chCTe << "35261211222333000181570010000000071123456785";
    t.infCT.push_back({"12", "1"});
    t.chNFe << "35261211222333000181550010000000011000000019";
    t.infNF.push_back({"33444555000181", "SP", "2", "34"});
    t.chMDFe << "50261211222333000181580010000000021876543215";
    const TMunicipio todos = Municipio(t, "11222333000181");
    // The order is CT-e, CT, NF-e, NF, MDF-e, whatever order the lists were filled in. Positions
    // 1, 3 and 5 fall on the left, 2 and 4 on the right.
    EXPECT_EQ(todos.Left, (QStringList{"CT-e          3526 1211 2223 3300 0181 5700 1000 0000 0711 2345 6785",
                                       "NF-e          3526 1211 2223 3300 0181 5500 1000 0000 0110 0000 0019",
                                       "MDF-e         5026 1211 2223 3300 0181 5800 1000 0000 0218 7654 3215"}));
    // A CT has no CNPJ of its own, so it shows the issuer's passed as second argument; an NF shows
    // its own. Both end in series and number, so {"12", "1"} prints as 1-12.
    EXPECT_EQ(todos.Right,
              (QStringList{"CT            11.222.333/0001-81 - 1-12", "NF            33.444.555/0001-81 - 2-34"}));
}

TEST(DamdfeRules, FooterNotices)
{
    const struct {
        const char* caso;
        int cStat;
        bool homologacao, cancelada, encerrado;
        const char* first;
        const char* second;
    } casos[] = {
        {"never sent", 0, true, true, true, "MDF-E NÃO ENVIADO PARA SEFAZ", ""},
        {"authorised", 100, false, false, false, "", ""},
        {"homologation", 100, true, false, false, "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL", ""},
        {"closed and cancelled: the later check wins", 100, false, true, true, "", "MDF-e ENCERRADO"},
        {"cancelled flag", 100, false, true, false, "", "MDF-e CANCELADO"},
        {"cancelled status", 101, false, false, true, "", "MDF-e CANCELADO"},
        {"denied", 110, false, false, false, "", "MDF-e DENEGADO"},
    };
    for (const auto& c : casos) {
        TMDFe m = Rodoviario();
        m.protMDFe.cStat = c.cStat;
        m.ide.tpAmb = c.homologacao ? CteMdfe::TAmbiente::Homologacao : CteMdfe::TAmbiente::Producao;
        // Cancelled comes before closed in the arguments; swapping the two bools would still
        // compile. Status 0 leaves just the first notice, status 101 outranks the closed flag, and
        // with status 100 the closed flag outranks the cancelled one.
        const TNotices n = Notices(m, c.cancelada, c.encerrado);
        EXPECT_EQ(S(n.First), c.first) << c.caso;
        EXPECT_EQ(S(n.Second), c.second) << c.caso;
    }
    // Line breaks arrive as <br> in either case or as a semicolon, and all of them become a
    // newline.
    EXPECT_EQ(S(Observation("CARGA SECA<br>FRÁGIL;EMPILHAR 3<BR>fim")), "CARGA SECA\nFRÁGIL\nEMPILHAR 3\nfim");
    EXPECT_EQ(S(PrintedLine(QDateTime(QDate(2026, 12, 18), QTime(9, 5)), "ANA")),
              "DATA E HORA DA IMPRESSÃO: 18/12/2026 09:05   USUÁRIO: ANA");
    // Without a user the caption and the spaces before it are dropped too.
    EXPECT_EQ(S(PrintedLine(QDateTime(QDate(2026, 12, 18), QTime(9, 5)), "")),
              "DATA E HORA DA IMPRESSÃO: 18/12/2026 09:05");
    EXPECT_EQ(S(DevelopedBy("Mirav")), "Desenvolvido por Mirav");
    EXPECT_EQ(S(DevelopedBy("")), "");
}

} // namespace damdfe_rules_test
