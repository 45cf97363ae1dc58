// The CT-e and MDF-e model values built from a fixture sale: the identification codes taken from
// the page's texts, the parties' addresses, the taxes, the referenced keys by their model digits,
// the unloading municipalities grouped with their keys, own cargo and the later loading.

#include "fiscal/cte_mdfe/CteMdfeBuild.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

using namespace CteMdfe;

namespace {

// A 44-digit key whose digits 21 and 22 are the given model.
QString Key(const char* model, char fill = '1')
{
    // The parts add up to 20 + 2 + 22 = 44 only if the model has two characters. A different fill
    // gives a second key of the same model, as the two model 57 keys in Mdfe() need. No check
    // digit is worked out.
    return QString(20, QLatin1Char(fill)) + QLatin1String(model) + QString(22, QLatin1Char(fill));
}

// Both Cte() and Mdfe() take this row, so a change here shows in the tests of both documents. The
// values are left as a user types them: a punctuated CNPJ and CEP, spaces around the name, an
// empty number.
TRow Empresa()
{
    return {{"CNPJ", "11.222.333/0001-81"},
            {"IE", "123"},
            {"RAZAO_SOCIAL", " TRANSPORTES SUL LTDA "},
            {"FANTASIA", "SUL"},
            {"ENDERECO", "RUA A"},
            {"NR", ""},
            {"BAIRRO", "CENTRO"},
            {"EMPRESA_CONT_COD_IBGE", "5002704"},
            {"CIDADE", "CAMPO GRANDE"},
            {"CEP", "79.000-000"},
            {"ESTADO", "MS"},
            {"TELEFONE", "6733334444"},
            {"EMAIL", "a@b.c"},
            {"CRT", "1 - SIMPLES NACIONAL"},
            {"RNTRC", "12345678"},
            {"CIOT_NR", "999"},
            {"EMPRESA_OBSPROCON", "PROCON 151"}};
}

// Each call builds a new input, so a test can alter its copy without touching the others.
TCteEntrada Cte()
{
    TCteEntrada in;
    // CTE_CHAVE_REF2 is left out on purpose of the check: the key in the third column must still
    // be found after the gap, and the two keys must land in different lists.
    in.cte = {{"CTE_MODELO", "57"},
              {"COD_CFOP", "5.353"},
              {"CTE_FORPAG", "1 - À PAGAR"},
              {"CTE_TPCTE", "0 - CT-E NORMAL"},
              {"CTE_MODTRANSP", "02 - AÉREO"},
              {"CTE_TPSERV", "2 - REDESPACHO"},
              {"CTE_TOMA03", "0-REMETENTE"},
              {"CTE_RETIRA", "NÃO"},
              {"COD_IBGE_ORIGEM", "5002704"},
              {"COD_IBGE_DESTINO", "3550308"},
              {"CTE_VPREST", "100"},
              {"CTE_VREC", "100"},
              {"CTE_VCARGA", "5000"},
              {"CTE_CUNID", "01-KG"},
              {"CTE_TPMED", "PESO BRUTO"},
              {"CTE_QCARGA", "1200"},
              {"CTE_PROD_PREDOMINANTE", "SOJA"},
              {"CTE_CHAVE_REF1", Key("55")},
              {"CTE_CHAVE_REF3", Key("57", '2')}};
    in.empresa = Empresa();
    in.remetente = {{"CPF_CNPJ", "22333444000155"}, {"NOME_RAZAO", "REMETENTE SA"},
                    {"TELEFONE_RESIDENCIAL", ""},   {"CELULAR", "67999990000"},
                    {"NR_RESIDENCIAL", ""},         {"BAIRRO_NOME", ""},
                    {"BAIRRO_RESIDENCIAL", "VILA"}, {"CEP_RESIDENCIAL", "79.100-000"},
                    {"COD_PAIS", "1058"},           {"NOME_PAIS", "BRASIL"}};
    // This row has no NOME_PAIS and another country code than the sender's, and the model then
    // says EXTERIOR. Both district columns are filled here, so the test can see that BAIRRO_NOME
    // wins.
    in.cliente = {{"CPF_CNPJ", "52998224725"}, {"NOME_RAZAO", "CLIENTE"},       {"NR_RESIDENCIAL", "10"},
                  {"BAIRRO_NOME", "JARDIM"},   {"BAIRRO_RESIDENCIAL", "OUTRO"}, {"CEP_RESIDENCIAL", "01001-000"},
                  {"COD_PAIS", "0639"}};
    // Ten characters more than the 60 that the model keeps.
    in.natureza = QString(70, QLatin1Char('N'));
    in.origemNome = "CAMPO GRANDE";
    in.destinoNome = "SÃO PAULO";
    in.motoristaNome = "JOÃO";
    in.motoristaCpf = "123.456.789-09";
    in.numero = 7;
    in.serie = 1;
    return in;
}

} // namespace

TEST(CteModel, FieldsOfAFixtureSale)
{
    const TCTe cte = MontaCte(Cte());
    // 50 is the start of 5002704. The origin and the company's municipality share that code here,
    // so this line does not tell which of them gave it.
    EXPECT_EQ(cte.ide.cUF, 50);
    EXPECT_EQ(cte.ide.CFOP, 5353);
    EXPECT_EQ(cte.ide.natOp.size(), 60);
    EXPECT_EQ(cte.ide.forPag, TForPag::APagar);
    EXPECT_EQ(cte.ide.modal, TModal::Aereo);
    EXPECT_EQ(cte.ide.tpServ, TTpServ::Redespacho);
    EXPECT_EQ(cte.ide.toma, TToma::Remetente);
    EXPECT_FALSE(cte.ide.retira);
    EXPECT_EQ(cte.ide.nCT, 7);
    EXPECT_EQ(cte.emit_.CNPJCPF, "11222333000181");
    EXPECT_EQ(cte.emit_.xNome, "TRANSPORTES SUL LTDA");
    // An empty house number becomes S/N, while an empty CFOP or a CEP with letters throws, as a
    // later test shows.
    EXPECT_EQ(cte.emit_.ender.nro, "S/N");
    EXPECT_EQ(cte.emit_.ender.CEP, 79000000);
    // Sender: mobile when no home phone, the typed district when the register has none.
    EXPECT_EQ(cte.rem.fone, "67999990000");
    EXPECT_EQ(cte.rem.ender.nro, "S/N");
    EXPECT_EQ(cte.rem.ender.xBairro, "VILA");
    EXPECT_EQ(cte.rem.ender.xPais, "BRASIL");
    EXPECT_EQ(cte.dest.ender.xBairro, "JARDIM");
    EXPECT_EQ(cte.dest.ender.xPais, "EXTERIOR");
    EXPECT_EQ(cte.indSN, 1);
    // The rate shown in the text below is 11.45%, so a service of 100 gives exactly 11.45.
    EXPECT_DOUBLE_EQ(cte.vTotTrib, 11.45);
    EXPECT_TRUE(cte.infAdFisco.contains("R$ 11,45(11,45%) FONTE:IBPT"));
    // The observation is put together in a fixed order: the company's own text, the sentence on
    // the tax regime, then the driver. The driver's CPF keeps its punctuation here, unlike the
    // CNPJ in the emitter.
    EXPECT_TRUE(cte.compl_.xObs.startsWith("PROCON 151 - DOCUMENTO EMITIDO POR EMPRESA OPTANTE PELO SIMPLES NACIONAL"));
    EXPECT_TRUE(cte.compl_.xObs.endsWith(" - MOT. JOÃO CPF: 123.456.789-09"));
    ASSERT_EQ(cte.infCTeNorm.infQ.size(), 1u);
    // Only the code before the dash of "01-KG" is kept.
    EXPECT_EQ(cte.infCTeNorm.infQ[0].cUnid, "01");
    EXPECT_EQ(cte.infCTeNorm.infNFe, QStringList{Key("55")});
    EXPECT_EQ(cte.infCTeNorm.infCTe, QStringList{Key("57", '2')});
    EXPECT_EQ(cte.infCTeNorm.RNTRC, "12345678");
}

TEST(CteModel, TheTaxesFollowTheRegimeAndAnObservationGoesAlong)
{
    TCteEntrada in = Cte();
    in.empresa["CRT"] = "3 - REGIME NORMAL";
    // The decimal comma must be read as such: 33.33 x 11.45% = 3.816, which rounds to 3.82. The
    // rate is the same as under the other regime.
    in.cte["CTE_VPREST"] = "33,33";
    // The sale's observation goes on a new line after the regime sentence and before the driver,
    // which is why the check below spans all three.
    in.obsNaNota = true;
    in.observacao = "FRÁGIL";
    const TCTe cte = MontaCte(in);
    EXPECT_EQ(cte.indSN, 0);
    EXPECT_DOUBLE_EQ(cte.vTotTrib, 3.82);
    EXPECT_TRUE(cte.compl_.xObs.contains("REGIME NORMAL.\nFRÁGIL - MOT. "));
}

TEST(CteModel, ANonNumericCfopOrPostalCodeFails)
{
    // The first number picks the row to spoil, 0 for the CT-e and 1 for the company. Each pass
    // starts from a new fixture, so only one column is bad at a time.
    for (const auto& [row, column, value] : {std::tuple{0, "COD_CFOP", ""}, std::tuple{1, "CEP", "ABC"}}) {
        TCteEntrada in = Cte();
        (row == 0 ? in.cte : in.empresa)[column] = value;
        EXPECT_THROW(MontaCte(in), rtl::EConvertError) << column;
    }
}

namespace {

TMdfeEntrada Mdfe()
{
    TMdfeEntrada in;
    // The contractor's number differs from the company's, which makes the emitter a service
    // provider. The own cargo test puts the company's number here instead.
    in.mdfe = {{"MDFE_MODELO", "58"},
               {"MDFE_CNPJ_CPF_CONTRATANTE", "22.333.444/0001-55"},
               {"MDFE_TOT_CUNID", "01 - KG"},
               {"MDFE_TOT_VCARGA", "9000"},
               {"MDFE_TOT_QCARGA", "1500"}};
    in.empresa = Empresa();
    // Tare and volume carry fractions to show the rounding to the nearest whole: 7000.6 becomes
    // 7001 and 80.4 becomes 80.
    in.tracao = {{"VEIC_CODINTERNO", "T1"},
                 {"VEIC_PLACA", "ABC-1234"},
                 {"VEIC_RENAVAM", "999"},
                 {"VEIC_TARA_KG", "7000.6"},
                 {"VEIC_CAPACIDADE_KG", "20000"},
                 {"VEIC_CAPACIDADE_M3", "80.4"},
                 {"VEIC_TP_RODADO", "CAVALO MECÂNICO"},
                 {"VEIC_TP_CARROCERIA", "FECHADA / BAÚ"},
                 {"UF", "MS"}};
    // The trailer has a wheel type although the model must leave it empty; for a trailer only the
    // body type is carried over.
    in.reboques = {{{"VEIC_PLACA", "XYZ-9876"}, {"VEIC_TP_CARROCERIA", "OUTRA"}, {"VEIC_TP_RODADO", "TRUCK"}}};
    in.carregamentoCodigo = "5002704";
    in.carregamentoNome = "CAMPO GRANDE";
    in.carregamentoUf = "MS";
    // The first and third rows share a municipality with another between them, so grouping must
    // work by code and not just join neighbouring rows.
    in.descarga[0] = {3550308, "SÃO PAULO", "SP", Key("55")};
    in.descarga[1] = {4106902, "CURITIBA", "PR", Key("57")};
    in.descarga[2] = {3550308, "SÃO PAULO", "SP", Key("57", '3')};
    in.motoristaNome = "JOÃO";
    in.motoristaCpf = "123.456.789-09";
    in.numero = 3;
    in.serie = 1;
    return in;
}

} // namespace

TEST(MdfeModel, FieldsOfAFixtureSale)
{
    TMdfeEntrada in = Mdfe();
    in.infCpl = "CARGA SECA";
    const TMDFe mdfe = MontaMdfe(in);
    EXPECT_EQ(mdfe.ide.tpEmit, TTpEmit::PrestadorServico);
    EXPECT_FALSE(mdfe.ide.indCarregaPosterior);
    EXPECT_EQ(mdfe.ide.UFIni, "MS");
    EXPECT_EQ(mdfe.ide.UFFim, "SP"); // the last row with a state
    EXPECT_EQ(mdfe.ide.cMunCarrega, "5002704");
    EXPECT_EQ(mdfe.emit_.email, "a@b.c");
    EXPECT_EQ(mdfe.rodo.CIOT, "999");
    EXPECT_EQ(mdfe.rodo.veicTracao.placa, "ABC1234");
    EXPECT_EQ(mdfe.rodo.veicTracao.tara, 7001);
    EXPECT_EQ(mdfe.rodo.veicTracao.capM3, 80);
    EXPECT_EQ(mdfe.rodo.veicTracao.tpRod, "03");
    EXPECT_EQ(mdfe.rodo.veicTracao.tpCar, "02");
    ASSERT_EQ(mdfe.rodo.veicReboque.size(), 1u);
    EXPECT_EQ(mdfe.rodo.veicReboque[0].tpCar, "00");
    EXPECT_TRUE(mdfe.rodo.veicReboque[0].tpRod.isEmpty());
    ASSERT_EQ(mdfe.rodo.condutor.size(), 1u);
    EXPECT_EQ(mdfe.rodo.condutor[0].CPF, "12345678909");
    // Two rows of one municipality: one item with both keys, by their model digits.
    ASSERT_EQ(mdfe.infMunDescarga.size(), 2u);
    // The items stand in the order in which their municipalities first appear, so the third row
    // joins item 0 and CURITIBA stays second.
    EXPECT_EQ(mdfe.infMunDescarga[0].cMunDescarga, "3550308");
    EXPECT_EQ(mdfe.infMunDescarga[0].chNFe, QStringList{Key("55")});
    EXPECT_EQ(mdfe.infMunDescarga[0].chCTe, QStringList{Key("57", '3')});
    EXPECT_EQ(mdfe.infMunDescarga[1].xMunDescarga, "CURITIBA");
    // The totals count keys over all the municipalities: one of model 55, and two of model 57, one
    // in each item.
    EXPECT_EQ(mdfe.tot.qNFe, 1);
    EXPECT_EQ(mdfe.tot.qCTe, 2);
    EXPECT_EQ(mdfe.tot.cUnid, TCUnidMdfe::KG);
    EXPECT_EQ(mdfe.infCpl, "CARGA SECA");
    EXPECT_TRUE(mdfe.infAdFisco.contains("SIMPLES NACIONAL"));
}

TEST(MdfeModel, OwnCargoLaterLoadingAndTheMissingTractionVehicle)
{
    TMdfeEntrada in = Mdfe();
    // Bare digits here against a punctuated CNPJ in the company row: the two match only when
    // compared without punctuation.
    in.mdfe["MDFE_CNPJ_CPF_CONTRATANTE"] = "11222333000181";
    in.carregamentoPosterior = true;
    const TMDFe mdfe = MontaMdfe(in);
    EXPECT_EQ(mdfe.ide.tpEmit, TTpEmit::CargaPropria);
    EXPECT_TRUE(mdfe.ide.indCarregaPosterior);
    EXPECT_TRUE(mdfe.infCpl.isEmpty()); // no setting, no text
    // The same input was built without trouble just above, so the exception can come only from the
    // empty traction row.
    in.tracao.clear();
    EXPECT_THROW(MontaMdfe(in), rtl::Exception);
}
