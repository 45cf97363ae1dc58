// The document screen's state worked out from the document it shows: the notice and the fiscal
// buttons by the document's status, the commands by the header's state, the direction layout
// by the CFOP, and the steps of the start modes with the header values they write.

#include "platform/rtl/DateUtils.h"
#include "sales/CadVendaComandosRules.h"
#include "sales/CadVendaEstadoRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace E = CadVendaEstado;

namespace {

// The last setting of a button, as the screen leaves it.
std::optional<bool> Last(const E::TBotoes& b, E::TBotao which)
{
    std::optional<bool> on;
    for (const auto& [button, value] : b)
        if (button == which) on = value;
    return on;
}

E::TCabecalho Shown()
{
    E::TCabecalho c;
    c.Vazio = false;
    c.EntradaSaida = "SAÍDA";
    c.BoOrcamento = "N";
    c.Cliente = "7";
    c.Chave = "351";
    return c;
}

} // namespace

TEST(SaleShownState, TheNoticeAndTheFiscalButtonsFollowTheStatus)
{
    const struct {
        const char* name;
        std::function<void(E::TCabecalho&)> set;
        bool own; // the customer's CNPJ is the company's
        const char* notice;
        bool noticeShown, numberHidden;
        std::optional<bool> nfe;
    } cases[] = {
        {"a sale shows no notice", [](E::TCabecalho&) {}, true, "", false, false, std::nullopt},
        {"a cancelled receipt",
         [](E::TCabecalho& c) {
             c.Status = "CANCELADO";
             c.Cupom = "12";
         },
         true, "CUPOM CANCELADO", true, false, std::nullopt},
        {"an excluded note", [](E::TCabecalho& c) { c.Excluido = "S"; }, true, "NF CANCELADA", true, false,
         std::nullopt},
        {"a return note opens the fiscal documents", [](E::TCabecalho& c) { c.TipoNota = "DEVOLUÇÃO"; }, true,
         "NF DEVOLUÇÃO", false, false, true},
        {"a returned purchase of another company's customer",
         [](E::TCabecalho& c) {
             c.Status = "DEVOLVIDA";
             c.EntradaSaida = "ENTRADA";
         },
         false, "NF DEVOLVIDA", true, true, false},
        {"a returned purchase of the company's own CNPJ",
         [](E::TCabecalho& c) {
             c.Status = "DEVOLVIDA";
             c.EntradaSaida = "ENTRADA";
         },
         true, "NF DEVOLVIDA", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        E::TCabecalho cab = Shown();
        c.set(cab);
        E::TMostrar m;
        m.ClienteProprio = [&] { return c.own; };
        const E::TMostrado s = E::Mostrado(m, cab, E::TTela{}, false);
        EXPECT_EQ(s.Aviso, QString::fromUtf8(c.notice));
        EXPECT_EQ(s.AvisoVisivel, c.noticeShown);
        EXPECT_EQ(s.NfeOculta, c.numberHidden);
        EXPECT_EQ(Last(s.Botoes, E::TBotao::Nfe), c.nfe);
    }
}

TEST(SaleShownState, TheCommandsFollowTheHeadersState)
{
    E::TTela t;
    t.ExcluirVenda = true;
    t.Grupos = false;
    t.Departamentos = true;
    E::TCabecalho quote = Shown();
    quote.BoOrcamento = "S";
    // Browsing a quote: no fiscal document unless it is a rental.
    E::TComandos k = E::Comandos(E::TEstadoCab::Navega, quote, t);
    EXPECT_EQ(Last(k.Botoes, E::TBotao::Nfe), false);
    EXPECT_EQ(Last(k.Botoes, E::TBotao::Excluir), true);
    t.Ramo = "CAÇAMBAS";
    EXPECT_EQ(Last(E::Comandos(E::TEstadoCab::Navega, quote, t).Botoes, E::TBotao::Nfse), true);
    // An excluded document is not excluded again; values hidden hide the print.
    quote.Excluido = "S";
    t.OcultaValores = true;
    k = E::Comandos(E::TEstadoCab::Navega, quote, t);
    EXPECT_EQ(Last(k.Botoes, E::TBotao::Excluir), false);
    EXPECT_EQ(Last(k.Botoes, E::TBotao::ImpVenda), false);
    // Editing: the group picker waits for its lookup; the line commands for lines and the form.
    t.Linhas = true;
    k = E::Comandos(E::TEstadoCab::Edita, quote, t);
    EXPECT_EQ(k.Seletores, true);
    EXPECT_FALSE(k.Disponivel[1]);
    EXPECT_TRUE(k.Disponivel[3]);
    EXPECT_TRUE(k.ComLinhas);
    EXPECT_FALSE(k.AlterarItem);
    EXPECT_FALSE(k.NotasLancar);
}

TEST(SaleShownState, TheDirectionLayoutFollowsTheCfop)
{
    E::TDirecaoIn in;
    in.Cfop = "1102";
    in.ModoCompra = true;
    in.Inserindo = true;
    in.DtVenda = 46000.75;
    in.Financeiro = [] { return QString("S"); };
    E::TDirecao d = E::Direcao(in);
    EXPECT_TRUE(d.Compra);
    EXPECT_EQ(d.Direcao, "ENTRADA");
    ASSERT_GE(d.Valores.size(), 2u);
    EXPECT_EQ(d.Valores[1].second.toDouble(), 46000.0);
    EXPECT_EQ(d.AbaReceber, true);
    // A purchase return is laid out as a sale; a CFOP that moves no money takes no charge.
    in.Devolucao = "S";
    in.Financeiro = [] { return QString("N"); };
    d = E::Direcao(in);
    EXPECT_FALSE(d.Compra);
    EXPECT_TRUE(d.Sequencia);
    EXPECT_TRUE(d.SemCobranca);
    // A rental in stay mode is paid by its payment forms.
    in = {};
    in.Cfop = "5102";
    in.Ramo = "CAÇAMBAS";
    in.Estadia = true;
    in.Navegando = true;
    in.Financeiro = [] { return QString("S"); };
    d = E::Direcao(in);
    EXPECT_TRUE(d.Direcao.isEmpty());
    EXPECT_EQ(d.AbaPagamento, true);
    EXPECT_EQ(d.AbaReceber, false);
}

TEST(SaleShownState, TheStartModesRunTheirStepsInOrder)
{
    using I = CadVendaComandos::TInicio;
    CadVendaComandos::TModos m;
    EXPECT_TRUE(CadVendaComandos::Inicio(m).empty());
    m.PodeIncluir = m.VendaRapida = m.Reserva = true;
    EXPECT_EQ(CadVendaComandos::Inicio(m),
              (std::vector<I>{I::Novo, I::Consumidor, I::Item, I::Desconto, I::Novo, I::Datas, I::Reserva, I::FocoGrade,
                              I::Item, I::Desconto, I::Salvar}));
    m = {};
    m.PodeIncluir = m.CheckIn = m.CheckInCombinado = true;
    EXPECT_EQ(CadVendaComandos::Inicio(m),
              (std::vector<I>{I::ModoCheckIn, I::Item, I::Desconto, I::ZeraCheckIn, I::Salvar}));
}

TEST(SaleShownState, TheHeaderStepsWriteWhatWasHandedOverAndNothingElse)
{
    using I = CadVendaComandos::TInicio;
    CadVendaComandos::TValoresInicio full;
    full.Consumidor = "77";
    full.DataVenda = 46000;
    full.DataEntrada = 46001;
    full.Reserva = true;
    full.ReservaCliente = 12;
    full.ReservaObservacao = "Mesa 4";
    full.ReservaData = QDateTime(QDate(2026, 3, 2), QTime(20, 0));
    full.ReservaUsuario = 3;
    full.CheckIn = true;
    full.CheckInCliente = 9;
    full.Hospedes = "Ana, Rui";
    full.Hotel = true;
    // Only the observation of a reservation without customer, date and user.
    CadVendaComandos::TValoresInicio bare;
    bare.Reserva = bare.CheckIn = true;
    bare.CheckInCliente = -1;

    using TWritten = std::vector<std::pair<QString, QVariant>>;
    const struct {
        const char* what;
        I step;
        const CadVendaComandos::TValoresInicio& values;
        TWritten want;
    } cases[] = {
        {"consumer", I::Consumidor, full, {{"COD_CLIENTE", "77"}}},
        {"no consumer", I::Consumidor, bare, {}},
        {"dates", I::Datas, full, {{"DT_VENDA", 46000.0}, {"NOTA_DT_ENTRADA", 46001.0}}},
        {"no dates", I::Datas, bare, {}},
        {"reservation",
         I::Reserva,
         full,
         {{"COD_CLIENTE", 12},
          {"OBSERVACAO", "Mesa 4"},
          {"DT_RESERVA", rtl::QDateTimeToDateTime(full.ReservaData)},
          {"USUARIO_RESERVA", 3}}},
        {"bare reservation", I::Reserva, bare, {{"OBSERVACAO", QString()}}},
        {"hotel check-in", I::CheckInCliente, full, {{"COD_CLIENTE", 9}, {"OBSERVACAO", "Ana, Rui"}}},
        {"check-in without customer, not a hotel", I::CheckInCliente, bare, {}},
        {"a step that writes nothing", I::FocoGrade, full, {}},
    };
    for (const auto& c : cases) {
        TWritten got;
        for (const auto& [column, value] : CadVendaComandos::CamposInicio(c.step, c.values))
            got.emplace_back(QString::fromLatin1(column), value);
        EXPECT_EQ(got, c.want) << c.what;
    }
    full.Reserva = full.CheckIn = false;
    EXPECT_TRUE(CadVendaComandos::CamposInicio(I::Reserva, full).empty());
    EXPECT_TRUE(CadVendaComandos::CamposInicio(I::CheckInCliente, full).empty());
}
