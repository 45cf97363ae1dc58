// The rental details of an item: loading, the field rules, what OK writes and the versions kept
// in the change log.

#include "StaysFixture.h"
#include "platform/rtl/SysUtils.h"
#include "services/stays/cadInformacoesRules.h"

namespace InfoR = cadInformacoesRules;
using InfoR::TCampo;

namespace {

class RentalDetailsTest : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        AddCustomer(1, "CLIENTE UM");
        AddCustomer(2, "CLIENTE DOIS");
        Exec("UPDATE CLIENTES SET CLI_CREDITO = 100, TELEFONE_RESIDENCIAL = '(11) 3333-4444', CELULAR = "
             "'(11) 98888-7777', CEP_RESIDENCIAL = '01001000' WHERE COD_CLIENTE = 1");
        Exec("UPDATE CLIENTES SET CLI_CREDITO = 0 WHERE COD_CLIENTE = 2");
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (7, 'ANA', 'ATIVO')");
        Exec("INSERT INTO CAD_PGTO (PGTO_CODIGO, PGTO_DIAS, PGTO_DESC, PGTO_VALOR, PGTO_TAMANHO, PGTO_COMBINADO) "
             "VALUES (10, 10, 'MENSAL', 200, 'M', NULL)");
        Exec("INSERT INTO CAD_PGTO (PGTO_CODIGO, PGTO_DIAS, PGTO_DESC, PGTO_VALOR, PGTO_TAMANHO, PGTO_COMBINADO) "
             "VALUES (11, 10, 'MENSAL', 180, 'G', 'S')");
        AddSale(700, "ORÇAMENTO", QVariant(), 1);
        Exec("UPDATE VENDA SET VL_CREDITO = 50 WHERE NOTA_FISCAL = 700");
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, QTDE, VL_UNIT, VL_BRUTO, VL_VENDIDO, "
             "VENDAITEM_TAMANHO, VENDAITEM_VLANTERIOR, VENDAITEM_TIPO_RETIRADA, PGTO_CODIGO, VENDAITEM_DIASLOCACAO, "
             "VENDAITEM_DT_RETIRAR, VENDAITEM_FALARCOM) VALUES (700, 1, 1, 200, 200, 200, 'M', 200, 'ENT', 10, 10, "
             "'2026-01-20 08:00:00', 'JOAO')");
        Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_VENDAITEM, COD_CLIENTE, PARCELA, VL_PARCELA, "
             "BO_RECEBIDA, VL_REC_DINHEIRO) VALUES (1, 700, 1, 1, 1, 200, 'N', 0)");
    }
    InfoR::TLinhaNavegador Linha()
    {
        InfoR::TLinhaNavegador l;
        l.Referencia = 700;
        l.Item = 1;
        l.Cliente = 1;
        l.NomeRazao = "CLIENTE UM";
        l.Servico = "CAÇAMBA 12";
        l.ProdTamanho = "M";
        l.Qtde = 1;
        l.BoOrcamento = "S";
        l.Fim = "";
        l.DiasLocacao = Value("SELECT VENDAITEM_DIASLOCACAO FROM VENDAITEM WHERE NOTA_FISCAL = 700").toString();
        l.VlVendido = rtl::Currency(Value("SELECT VL_VENDIDO FROM VENDAITEM WHERE NOTA_FISCAL = 700").toDouble());
        l.FalarCom = Value("SELECT VENDAITEM_FALARCOM FROM VENDAITEM WHERE NOTA_FISCAL = 700").toString();
        l.Observacao = Value("SELECT VENDAITEM_OBSERVACAO FROM VENDAITEM WHERE NOTA_FISCAL = 700").toString();
        l.Login = "CRIADOR";
        l.DtLcto = QDateTime(QDate(2026, 1, 10), QTime(9, 30));
        return l;
    }
    // The screen as loaded, ready for OK.
    InfoR::TEstadoOk Estado(const InfoR::TLinhaNavegador& l)
    {
        InfoR::TEstadoOk e;
        e.Linha = l;
        e.Carga = InfoR::Carrega(db(), l, QDateTime(QDate(2026, 1, 11), QTime(10, 0)));
        e.Atual = e.Antes = e.Carga.Campos;
        e.BairroEscolhido = e.Carga.BairroEscolhido;
        e.ExtraHabilitado = e.Carga.ExtraHabilitado;
        e.DiariaExtra = rtl::Currency(15);
        e.Usuario = 7;
        return e;
    }
    InfoR::TResultadoOk Muda(TCampo campo, const QString& texto)
    {
        InfoR::TEstadoOk e = Estado(Linha());
        e.Atual[campo] = texto;
        e.Vermelhos.insert(campo);
        return InfoR::Grava(db(), e);
    }
    QString Item(const char* column)
    {
        return Value(QString("SELECT %1 FROM VENDAITEM WHERE NOTA_FISCAL = 700 AND COD_VENDAITEM = 1").arg(column))
            .toString();
    }
    int Logs() { return Value("SELECT COUNT(*) FROM CAD_LOGLOC").toInt(); }
};

TEST(RentalDetailsRules, ExtraDaysPaidValueAndPhones)
{
    struct Caso {
        const char* dias;
        QVariant cobradas, qtde;
        const char* extra;
    };
    const Caso casos[] = {{"30", QVariant(), 34, "4"},
                          {"30", QVariant(), 20, "0"},
                          {"30", 2, 34, "2"},
                          {"2 UN", QVariant(), 5, ""},
                          {"30", QVariant(), QVariant(), ""}};
    for (const Caso& c : casos)
        EXPECT_EQ(InfoR::DiasExtra(c.dias, c.cobradas, c.qtde), c.extra)
            << c.dias << " " << c.qtde.toString().toStdString();

    const rtl::Currency vendido(100);
    EXPECT_EQ(InfoR::ValorPago({{false, rtl::Currency(150)}}, vendido), vendido);
    EXPECT_EQ(InfoR::ValorPago({{false, rtl::Currency(30)}, {true, rtl::Currency(20)}}, vendido), rtl::Currency(50));
    EXPECT_EQ(InfoR::ValorPago({{true, rtl::Currency()}}, vendido), vendido); // kept: vouchers are paid
    EXPECT_EQ(InfoR::ValorPago({{false, rtl::Currency()}}, vendido), rtl::Currency());

    EXPECT_EQ(InfoR::Telefone(InfoR::kTelefoneVazio, "(11) 1111-2222"), "(11) 1111-2222");
    EXPECT_EQ(InfoR::Telefone("", "(11) 1111-2222"), "(11) 1111-2222");
    EXPECT_EQ(InfoR::Telefone("(21) 5555-6666", "(11) 1111-2222"), "(21) 5555-6666");
}

TEST(RentalDetailsRules, FieldsOnLeaving)
{
    EXPECT_EQ(InfoR::DiasAoSair(""), "1");
    EXPECT_EQ(InfoR::DiasAoSair("015"), "15");
    EXPECT_ANY_THROW(InfoR::DiasAoSair("1,5"));
    EXPECT_EQ(InfoR::CepAoSair("01001-000"), "01.001-000");
    EXPECT_EQ(InfoR::DescontoRecusado(rtl::Currency(200), rtl::Currency(150), 10),
              std::optional<QString>("O desconto máximo é de 10% !"));
    EXPECT_EQ(InfoR::DescontoRecusado(rtl::Currency(200), rtl::Currency(190), 10), std::nullopt);
    EXPECT_EQ(InfoR::DescontoRecusado(rtl::Currency(), rtl::Currency(190), 10), std::nullopt); // nothing to measure
    EXPECT_TRUE(InfoR::Tamanhos().contains("BAG"));
}

TEST(RentalDetailsRules, RemarksAuthorisation)
{
    struct Caso {
        const char *antes, *depois;
        bool pede;
    };
    const Caso casos[] = {{"PORTÃO AZUL", "PORTÃO AZUL - TOCAR", false},
                          {"PORTÃO AZUL", "LIGAR ANTES PORTÃO AZUL", false},
                          {"PORTÃO AZUL", "PORTÃO AZU", true},
                          {"PORTÃO AZUL", "", true},
                          {"", "QUALQUER", false}};
    for (const Caso& c : casos) EXPECT_EQ(InfoR::ObservacaoPedeSenha(c.antes, c.depois), c.pede) << c.depois;
    EXPECT_TRUE(InfoR::PedeSenha(true, false, 10));
    EXPECT_FALSE(InfoR::PedeSenha(true, true, 10));   // a supervisor
    EXPECT_FALSE(InfoR::PedeSenha(true, false, 100)); // unlimited discount
    EXPECT_FALSE(InfoR::PedeSenha(false, false, 10));
}

TEST(RentalDetailsRules, CustomerFillsAddressCepAndPhonesButNotNeighbourhood)
{
    InfoR::TDetalhes d;
    d[TCampo::Bairro] = "CENTRO";
    InfoR::TClienteBusca c;
    c.NomeRazao = "MARIA";
    c.Endereco = "RUA A";
    c.BairroResidencial = "VILA";
    c.Referencia = "FUNDOS";
    c.Cep = "02002000";
    c.TelefoneResidencial = "(11) 2222-3333";
    c.Celular = "(11) 97777-6666";
    InfoR::PreencheDoCliente(d, c);
    EXPECT_EQ(d[TCampo::Endereco], "RUA A, S/N - VILA - FUNDOS");
    EXPECT_EQ(d[TCampo::Cep], "02002000");
    EXPECT_EQ(d[TCampo::Telefone1], "(11) 97777-6666");
    EXPECT_EQ(d[TCampo::Telefone2], "(11) 2222-3333");
    EXPECT_EQ(d[TCampo::Bairro], "CENTRO");
}

TEST_F(RentalDetailsTest, LoadingFromTheRowTheItemAndTheCustomer)
{
    Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_VENDAITEM, COD_CLIENTE, PARCELA, VL_PARCELA, "
         "BO_RECEBIDA, VL_REC_DINHEIRO, VL_TROCO_DINHEIRO) VALUES (2, 700, 1, 1, 2, 200, 'S', 260, 10)");
    InfoR::TLinhaNavegador l = Linha();
    l.Telefone = InfoR::kTelefoneVazio;
    const InfoR::TCarga c = InfoR::Carrega(db(), l, QDateTime::currentDateTime());
    EXPECT_TRUE(c.Container);
    EXPECT_FALSE(c.ExtraHabilitado); // running rental
    EXPECT_EQ(c.Campos[TCampo::Telefone1], "(11) 3333-4444");
    EXPECT_EQ(c.Campos[TCampo::Telefone2], "(11) 98888-7777");
    EXPECT_EQ(c.Campos[TCampo::Cep], "01001000");
    EXPECT_EQ(c.ValorPago, "200,00"); // 250 received, at most the current value
    EXPECT_EQ(c.Campos[TCampo::VlCombinado], "200,00");
    EXPECT_EQ(c.Campos[TCampo::Tamanho], "M");
    EXPECT_EQ(c.Campos[TCampo::Tipo], "ENT");
    EXPECT_EQ(c.FormaPgto, "MENSAL");
    EXPECT_EQ(c.Combinado, "NÃO");
    EXPECT_EQ(c.CacambaEntregue, "CAÇAMBA 12 - M");
    EXPECT_EQ(c.Dia, "10/01/26 09:30");

    l.ProdTamanho.clear(); // goods sold by quantity
    EXPECT_FALSE(InfoR::Carrega(db(), l, QDateTime::currentDateTime()).Container);
}

TEST_F(RentalDetailsTest, DaysMoveThePlannedPickupBothWays)
{
    EXPECT_TRUE(Muda(TCampo::Dias, "15").Recalcular);
    EXPECT_EQ(Item("VENDAITEM_DIASLOCACAO"), "15");
    EXPECT_EQ(Item("EXTRACT(MONTH FROM VENDAITEM_DT_RETIRAR) || '/' || EXTRACT(DAY FROM VENDAITEM_DT_RETIRAR) || ' ' "
                   "|| EXTRACT(HOUR FROM VENDAITEM_DT_RETIRAR)"),
              "1/25 8");
    Muda(TCampo::Dias, "10");
    EXPECT_EQ(Item("EXTRACT(MONTH FROM VENDAITEM_DT_RETIRAR) || '/' || EXTRACT(DAY FROM VENDAITEM_DT_RETIRAR) || ' ' "
                   "|| EXTRACT(HOUR FROM VENDAITEM_DT_RETIRAR)"),
              "1/20 8");
}

TEST_F(RentalDetailsTest, ANewCustomerTakesTheCreditAndTheReceivables)
{
    InfoR::TEstadoOk e = Estado(Linha());
    e.ClienteBusca = 2;
    e.Atual[TCampo::Nome] = "CLIENTE DOIS";
    e.Vermelhos.insert(TCampo::Nome);
    InfoR::Grava(db(), e);
    EXPECT_EQ(Rows("SELECT COD_CLIENTE, CLI_CREDITO FROM CLIENTES ORDER BY 1"), QStringList({"1 | 50", "2 | 50"}));
    EXPECT_EQ(Value("SELECT COD_CLIENTE FROM VENDA WHERE NOTA_FISCAL = 700").toInt(), 2);
    EXPECT_EQ(Value("SELECT COD_CLIENTE FROM RECEBER WHERE REC_CODIGO = 1").toInt(), 2);

    // The same customer again: the credit is taken off and put back.
    InfoR::TLinhaNavegador l = Linha();
    l.Cliente = 2;
    e = Estado(l);
    e.ClienteBusca = 2;
    e.Vermelhos.insert(TCampo::Nome);
    InfoR::Grava(db(), e);
    EXPECT_EQ(Rows("SELECT COD_CLIENTE, CLI_CREDITO FROM CLIENTES ORDER BY 1"), QStringList({"1 | 50", "2 | 50"}));
}

TEST_F(RentalDetailsTest, AChangedSizeOfAPairTakesThePlanRowOfTheNewSize)
{
    InfoR::TLinhaNavegador l = Linha();
    l.Combinada = "COMB";
    InfoR::TEstadoOk e = Estado(l);
    e.Atual[TCampo::Tamanho] = "G";
    e.Vermelhos.insert(TCampo::Tamanho);
    e.PlanoAlterado = true;
    InfoR::Grava(db(), e);
    EXPECT_EQ(Item("PGTO_CODIGO"), "11");
    EXPECT_EQ(Item("VENDAITEM_TAMANHO"), "G");
}

TEST_F(RentalDetailsTest, OneLogRowWithTheValuesFromBeforeAndNothingWhenNothingChanged)
{
    const InfoR::TResultadoOk nada = InfoR::Grava(db(), Estado(Linha()));
    EXPECT_FALSE(nada.Saved);
    EXPECT_FALSE(nada.Receber);
    EXPECT_EQ(Logs(), 0);
    EXPECT_EQ(Item("VL_BRUTO"), "200"); // untouched (mended: nothing is rewritten)

    InfoR::TEstadoOk e = Estado(Linha());
    e.Atual[TCampo::FalarCom] = "PEDRO";
    e.Vermelhos.insert(TCampo::FalarCom);
    e.Atual[TCampo::DiasExtra] = "2";
    EXPECT_TRUE(InfoR::Grava(db(), e).Saved);
    EXPECT_EQ(Item("VENDAITEM_FALARCOM"), "PEDRO");
    EXPECT_EQ(Rows("SELECT NOTA_FISCAL, COD_VENDAITEM, USUARIO_CODIGO, VENDAITEM_FALARCOM, VENDAITEM_VLANTERIOR, "
                   "VENDAITEM_DIASLOCACAO, VL_VENDIDO FROM CAD_LOGLOC"),
              QStringList({"700 | 1 | 7 | JOAO | 200 | 10 | 200"}));
    // The price: the agreed value and two extra days at the company's price; the sale's total follows.
    EXPECT_EQ(Item("VL_VENDIDO"), "230");
    EXPECT_EQ(Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 700").toDouble(), 230.0);
}

TEST_F(RentalDetailsTest, AFaultOnTheReceivablesLeavesEveryRowAsItWas)
{
    db().ExecDirect("CREATE EXCEPTION E_RECEBER_TESTE 'falha forçada'");
    db().ExecDirect("CREATE TRIGGER RECEBER_FALHA_TESTE FOR RECEBER BEFORE UPDATE AS BEGIN EXCEPTION "
                    "E_RECEBER_TESTE; END");
    const QStringList antes =
        Rows("SELECT * FROM VENDAITEM") + Rows("SELECT * FROM VENDA") + Rows("SELECT * FROM CLIENTES");
    InfoR::TEstadoOk e = Estado(Linha());
    e.ClienteBusca = 2;
    e.Atual[TCampo::Dias] = "15";
    e.Vermelhos = {TCampo::Nome, TCampo::Dias};
    EXPECT_ANY_THROW(InfoR::Grava(db(), e));
    EXPECT_EQ(Rows("SELECT * FROM VENDAITEM") + Rows("SELECT * FROM VENDA") + Rows("SELECT * FROM CLIENTES"), antes);
    EXPECT_EQ(Logs(), 0);
}

TEST_F(RentalDetailsTest, VersionsOfAnItem)
{
    const auto versoes = [&] {
        const InfoR::TCarga c = InfoR::Carrega(db(), Linha(), QDateTime::currentDateTime());
        return InfoR::TVersoes(InfoR::LeLog(db(), 700, 1), c.Campos, "CRIADOR",
                               QDateTime(QDate(2026, 1, 10), QTime(9, 30)));
    };
    {
        const InfoR::TVersoes v = versoes();
        EXPECT_EQ(v.Rodape() + " de " + v.TotalTexto(), "001 de 001");
        EXPECT_FALSE(v.PodeVoltar());
        EXPECT_FALSE(v.PodeAvancar());
        EXPECT_EQ(v.Legenda(), InfoR::kCriadoPor);
        EXPECT_EQ(v.Usuario(), "CRIADOR");
    }
    Muda(TCampo::FalarCom, "PEDRO");
    Muda(TCampo::ObsCliente, "CLIENTE BOM");
    Muda(TCampo::FalarCom, "PAULO");

    InfoR::TVersoes v = versoes();
    EXPECT_EQ(v.Rodape() + " de " + v.TotalTexto(), "004 de 004");
    EXPECT_EQ(v.Marcas(), std::set<TCampo>({TCampo::FalarCom}));
    EXPECT_EQ(v.Legenda(), InfoR::kAlteradoPor);
    EXPECT_EQ(v.Usuario(), "ANA");
    v.Anterior(); // the state the third change left: the second change's marks (the customer remarks alone)
    EXPECT_EQ(v.Rodape(), "003");
    EXPECT_EQ(v.Campos()[TCampo::FalarCom], "PEDRO");
    EXPECT_EQ(v.Marcas(), std::set<TCampo>({TCampo::ObsCliente}));
    EXPECT_EQ(v.Legenda(), InfoR::kAlteradoPor);
    v.Primeira();
    EXPECT_EQ(v.Rodape(), "001");
    EXPECT_EQ(v.Campos()[TCampo::FalarCom], "JOAO");
    EXPECT_TRUE(v.Marcas().empty());
    EXPECT_EQ(v.Legenda(), InfoR::kCriadoPor);
    EXPECT_EQ(v.Usuario(), "CRIADOR");
    EXPECT_FALSE(v.PodeVoltar());
    v.Proxima();
    v.Proxima();
    v.Proxima();
    EXPECT_TRUE(v.Atual());
    EXPECT_EQ(v.Marcas(), std::set<TCampo>({TCampo::FalarCom}));
    EXPECT_EQ(v.Campos()[TCampo::FalarCom], "PAULO");
}

} // namespace

TEST_F(RentalDetailsTest, AnUnreadableAgreedValueOrDayCountIsRefusedBeforeAnythingIsWritten)
{
    EXPECT_EQ(InfoR::ValorDigitado("1.234,50"), rtl::Currency(1234.5));
    EXPECT_EQ(InfoR::ValorDigitado("R$ 90"), rtl::Currency(90));
    const struct {
        TCampo Campo;
        const char* Texto;
    } cases[] = {{TCampo::VlCombinado, "abc"}, {TCampo::VlCombinado, ""}, {TCampo::Dias, "1,5"}, {TCampo::Dias, "x"}};
    const QStringList antes = Rows("SELECT * FROM VENDAITEM") + Rows("SELECT * FROM RECEBER");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Texto);
        EXPECT_THROW(Muda(c.Campo, c.Texto), rtl::EConvertError);
        EXPECT_EQ(Rows("SELECT * FROM VENDAITEM") + Rows("SELECT * FROM RECEBER"), antes);
        EXPECT_EQ(Logs(), 0);
    }
}
