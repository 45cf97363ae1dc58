// The document screen's state worked out from the document it shows: the notice and the fiscal
// buttons by the document's status, the commands by the header's state, the direction layout
// by the CFOP, the steps of the start modes with the header values they write, the commands an
// edit starts and gives up, the fiscal documents shown as issued, what an alteration and an edit
// start with, and the requests of the search and the receivables console.

#include "platform/rtl/DateUtils.h"
#include "sales/CadVendaComandosRules.h"
#include "sales/CadVendaDatasRules.h"
#include "sales/CadVendaEstadoRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace E = CadVendaEstado;

namespace {

// The last setting of a button, as the screen leaves it.
std::optional<bool> Last(const E::TBotoes& b, E::TBotao which)
{
    // Stays nullopt when the list does not name the button. The tests tell that apart from false:
    // a button left as it was is not a button switched off.
    std::optional<bool> on;
    // The loop runs to the end on purpose. Settings apply in list order, so with Nfe set to true
    // and later to false the answer is false; stopping at the first match would report true.
    for (const auto& [button, value] : b)
        if (button == which) on = value;
    return on;
}

// A header of a sale that is no longer a quote, with customer and key, as the starting point of
// the tests. Vazio has to be cleared because a default header counts as no document. It is
// returned by value, so a case can alter its own copy.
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
    // In nfe, nullopt means the status leaves the button alone, while false means it is switched
    // off. Notice text and visibility are separate results: the return note expects the text "NF
    // DEVOLUÇÃO" with AvisoVisivel false.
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
        // The CNPJ comparison is handed over as a function, not as a value. The two DEVOLVIDA rows
        // differ in its answer alone: false switches Nfe off, true switches it on, and the notice
        // stays the same. The lambda refers to the loop's c, so it must be used within this pass.
        m.ClienteProprio = [&] { return c.own; };
        const E::TMostrado s = E::Mostrado(m, cab, E::TTela{}, false);
        EXPECT_EQ(s.Aviso, QString::fromUtf8(c.notice));
        EXPECT_EQ(s.AvisoVisivel, c.noticeShown);
        EXPECT_EQ(s.NfeOculta, c.numberHidden);
        EXPECT_EQ(Last(s.Botoes, E::TBotao::Nfe), c.nfe);
    }
}

// The rest's edit shows the interest while the document has any, the rest otherwise; an empty
// screen too.
TEST(SaleShownState, TheRestShowsTheInterestWhileThereIsAny)
{
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty);
        E::TCabecalho cab = Shown();
        cab.Vazio = empty;
        E::TMostrado s = E::Mostrado({}, cab, E::TTela{}, false);
        // Caption and column are checked as a pair, since they have to change together: a caption
        // saying interest above NOTA_TOT_RESTANTE would name the wrong amount.
        EXPECT_EQ(s.Restante, "Vlr. Restante");
        EXPECT_EQ(s.CampoRestante, "NOTA_TOT_RESTANTE");
        // One amount above zero is enough to turn both. The first call ran with TotalJuros
        // untouched, which counts as no interest.
        cab.TotalJuros = 5;
        s = E::Mostrado({}, cab, E::TTela{}, false);
        EXPECT_EQ(s.Restante, "Vlr. Juros");
        EXPECT_EQ(s.CampoRestante, "TOTAL_JUROS");
    }
}

TEST(SaleShownState, TheCommandsFollowTheHeadersState)
{
    // This screen state and the quote below are altered step by step between the calls, so a later
    // check still carries the earlier settings: Excluido and OcultaValores are still on when the
    // edit is tested. Moving a block changes what it proves.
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
    // The header is still the open quote that was refused Nfe above. With this business Nfse is on
    // although BoOrcamento is "S".
    t.Ramo = "CAÇAMBAS";
    EXPECT_EQ(Last(E::Comandos(E::TEstadoCab::Navega, quote, t).Botoes, E::TBotao::Nfse), true);
    // An excluded document is not excluded again; values hidden hide the print.
    quote.Excluido = "S";
    t.OcultaValores = true;
    k = E::Comandos(E::TEstadoCab::Navega, quote, t);
    // ExcluirVenda is still true here, so the right to exclude is not enough: the document's own
    // Excluido turns the button off.
    EXPECT_EQ(Last(k.Botoes, E::TBotao::Excluir), false);
    EXPECT_EQ(Last(k.Botoes, E::TBotao::ImpVenda), false);
    // Editing: the group picker waits for its lookup; the line commands for lines and the form.
    t.Linhas = true;
    k = E::Comandos(E::TEstadoCab::Edita, quote, t);
    EXPECT_EQ(k.Seletores, true);
    // Index 1 is the group picker, off while Grupos is false. Index 3 is on in the same call, so
    // the pickers are decided one by one and not by Seletores alone.
    EXPECT_FALSE(k.Disponivel[1]);
    EXPECT_TRUE(k.Disponivel[3]);
    EXPECT_TRUE(k.ComLinhas);
    // Having lines gives ComLinhas and no more: AlterarItem and NotasLancar stay off in the same
    // call, so a caller must not take ComLinhas as leave for them.
    EXPECT_FALSE(k.AlterarItem);
    EXPECT_FALSE(k.NotasLancar);
}

TEST(SaleShownState, StartingAndGivingUpAnEditSetTheCommands)
{
    // Both loops demand an explicit setting. A button missing from the list gives nullopt, which
    // equals neither true nor false, so forgetting one in EmEdicao fails here.
    const E::TBotoes editing = E::EmEdicao();
    for (E::TBotao b : {E::TBotao::Salvar, E::TBotao::Cancelar, E::TBotao::Funrural, E::TBotao::Ressomar})
        EXPECT_EQ(Last(editing, b), true);
    for (E::TBotao b : {E::TBotao::Novo, E::TBotao::Alterar, E::TBotao::Excluir, E::TBotao::ImpCupom, E::TBotao::Nfe,
                        E::TBotao::Nfce, E::TBotao::Nfse, E::TBotao::Cte, E::TBotao::Mdfe})
        EXPECT_EQ(Last(editing, b), false);
    // EXPECT_FALSE on an optional asks whether it holds a value, not what the value is. ImpVenda
    // must be absent from the list; an entry setting it to false would fail this check.
    EXPECT_FALSE(Last(editing, E::TBotao::ImpVenda)) << "the sale's print is the state's";
    // Giving up an edit restores buttons selectively. In the second row nfe is nullopt, so a
    // quote's fiscal buttons are not touched; in the third the business opens them although the
    // document is still open, and Novo is left alone because include is false.
    const struct {
        const char* name;
        bool include;
        const char* open;
        const char* business;
        std::optional<bool> novo, nfe;
    } cases[] = {
        {"a saved sale opens its fiscal documents", true, "N", "", true, true},
        {"a quote keeps them as they were", true, "S", "", true, std::nullopt},
        {"a container rental's open document opens them", false, "S", "CAÇAMBAS", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const E::TBotoes b = E::Cancelado(c.include, c.open, QString::fromUtf8(c.business));
        EXPECT_EQ(Last(b, E::TBotao::Novo), c.novo);
        EXPECT_EQ(Last(b, E::TBotao::Nfe), c.nfe);
        // Nfse shares the expected value of Nfe: the two must be opened, or left alone, together.
        EXPECT_EQ(Last(b, E::TBotao::Nfse), c.nfe);
        EXPECT_EQ(Last(b, E::TBotao::Salvar), false);
        EXPECT_EQ(Last(b, E::TBotao::Cancelar), false);
    }
    // A new document that failed leaves only "Novo", by the right.
    EXPECT_EQ(E::NovoFalhou(false),
              (E::TBotoes{{E::TBotao::Novo, false}, {E::TBotao::Salvar, false}, {E::TBotao::Cancelar, false}}));
    // Shown again: altering by the right; without a document neither altering nor a fiscal document.
    EXPECT_EQ(E::AposCancelar(false, true), (E::TBotoes{{E::TBotao::Alterar, true}}));
    // The first argument says there is no document, the second that altering is allowed. The right
    // is still true here, yet Alterar goes off, so the missing document outweighs it.
    const E::TBotoes none = E::AposCancelar(true, true);
    for (E::TBotao b : {E::TBotao::Alterar, E::TBotao::Nfe, E::TBotao::Nfse, E::TBotao::Mdfe})
        EXPECT_EQ(Last(none, b), false);
}

TEST(SaleShownState, TheFiscalButtonsShowWhatWasIssued)
{
    int reads = 0;
    // Stands in for the lookup of the issued models. It counts its calls and reports Nfce alone,
    // so the test can see both whether the lookup ran and whether its answer reached the result.
    const auto models = [&] {
        ++reads;
        CadVendaLeituras::TEmitidas e;
        e.Nfce = true;
        return e;
    };
    E::TCabecalho c = Shown();
    // The texts after the header are the Cte's and the Mdfe's own statuses. "EMITIDA" in the first
    // place gives Cte without the lookup being called.
    CadVendaLeituras::TEmitidas e = E::Emitidas(c, "EMITIDA", "", models);
    EXPECT_EQ(reads, 0) << "a document not issued reads no model";
    EXPECT_TRUE(e.Cte);
    EXPECT_FALSE(e.Mdfe || e.Nfe || e.Nfce);
    c.Status = "CANCELADA";
    // A cancelled document still counts as issued: Status "CANCELADA" triggers the lookup, and the
    // same word as the Mdfe's status sets Mdfe. Nfe stays false because the lookup reported Nfce
    // alone.
    e = E::Emitidas(c, "", "CANCELADA", models);
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(e.Nfce && e.Mdfe);
    EXPECT_FALSE(e.Nfe || e.Cte);
    // Back to a default header, which holds no document. StatusNota says "EMITIDA", but the count
    // below stays at 1: the lookup is skipped, not merely ignored.
    c = E::TCabecalho{};
    c.StatusNota = "EMITIDA";
    EXPECT_FALSE(E::Emitidas(c, "", "", models).Nfce) << "no document shown";
    EXPECT_EQ(reads, 1);
}

TEST(SaleShownState, TheDirectionLayoutFollowsTheCfop)
{
    E::TDirecaoIn in;
    in.Cfop = "1102";
    in.ModoCompra = true;
    in.Inserindo = true;
    // A day number with a time of day: 46000 is 9 December 2025 and .75 is 18:00. The entry date
    // expected below is that day at 00:00, so the fraction is cut off; rounding would give 10
    // December.
    in.DtVenda = 46000.75;
    in.Financeiro = [] { return QString("S"); };
    E::TDirecao d = E::Direcao(in);
    EXPECT_TRUE(d.Compra);
    EXPECT_EQ(d.Cabecalho.EntradaSaida, SaleDocumentHeader::TSet<QString>(QStringLiteral("ENTRADA")));
    EXPECT_EQ(d.Cabecalho.NotaDtEntrada,
              SaleDocumentHeader::TSet<QDateTime>(QDateTime(QDate(2025, 12, 9), QTime(0, 0))))
        << "the entry is the document's day";
    EXPECT_EQ(d.AbaReceber, true);
    // A purchase return is laid out as a sale; a CFOP that moves no money takes no charge.
    in.Devolucao = "S";
    // The rest of the input carries over: the CFOP is still 1102 and ModoCompra is still on.
    // Devolucao alone therefore has to turn Compra off, while the "N" answered here is what asks
    // for SemCobranca.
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
    // Browsing must not write to the document. The reset input has Navegando on and Inserindo no
    // longer set, so no header value is handed back, unlike the first call, which filled the
    // direction and the entry date.
    EXPECT_TRUE(d.Cabecalho.Empty());
    // The two tabs exclude each other here. Financeiro answers "S" as in the first call, which
    // opened the receivables tab, but the stay moves the payment to the forms' tab.
    EXPECT_EQ(d.AbaPagamento, true);
    EXPECT_EQ(d.AbaReceber, false);
}

TEST(SaleShownState, TheStartModesRunTheirStepsInOrder)
{
    using I = CadVendaComandos::TInicio;
    // With no mode switched on there is nothing to run, so the list is empty rather than holding a
    // lone Novo.
    CadVendaComandos::TModos m;
    EXPECT_TRUE(CadVendaComandos::Inicio(m).empty());
    // Two modes at once give one list with their steps in sequence: Novo, Item and Desconto come
    // twice, while Salvar comes once, at the end. Comparing whole vectors makes order and
    // repetition part of the rule.
    m.PodeIncluir = m.VendaRapida = m.Reserva = true;
    EXPECT_EQ(CadVendaComandos::Inicio(m),
              (std::vector<I>{I::Novo, I::Consumidor, I::Item, I::Desconto, I::Novo, I::Datas, I::Reserva, I::FocoGrade,
                              I::Item, I::Desconto, I::Salvar}));
    // Cleared first because Inicio joins the steps of several modes in one list; Reserva left on
    // could add its steps to the check-in. The list below has no Novo, although PodeIncluir is on,
    // and ZeraCheckIn has to come before Salvar.
    m = {};
    m.PodeIncluir = m.CheckIn = m.CheckInCombinado = true;
    EXPECT_EQ(CadVendaComandos::Inicio(m),
              (std::vector<I>{I::ModoCheckIn, I::Item, I::Desconto, I::ZeraCheckIn, I::Salvar}));
}

// Closing: the hotel goes back to its browser at once; a skips' document opened from the browser
// goes back to it unless the browser was in "COMÉRCIO" mode or rental mode is on; rental mode
// sends a reservation's document back to the reservations.
TEST(SaleShownState, ClosingGoesBackWhereTheDocumentCameFrom)
{
    // No row has more than one destination set. The fifth shows the precedence: a skips' document
    // with voltar true would go back to the browser, as in the second row, but locacao sends it to
    // the reservations instead.
    const struct {
        const char* ramo;
        bool locacao, voltar;
        const char* modo;
        bool soNavegador, navegador, reservas;
    } cases[] = {
        {"HOTEL", false, true, "", true, false, false},
        {"CAÇAMBAS", false, true, "SONFE", false, true, false},
        {"CAÇAMBAS", false, true, "COMÉRCIO", false, false, false},
        {"CAÇAMBAS", false, false, "SONFE", false, false, false},
        {"CAÇAMBAS", true, true, "SONFE", false, false, true},
        {"COMÉRCIO", false, true, "SONFE", false, false, false},
        {"COMÉRCIO", true, false, "", false, false, true},
    };
    for (const auto& c : cases) {
        // The input is built by position with two neighbouring flags, locacao before voltar.
        // Swapping them would still compile and send the document to the wrong screen.
        const CadVendaComandos::TFechar f = CadVendaComandos::Fechar({c.ramo, c.locacao, c.voltar, c.modo});
        EXPECT_EQ(f.SoNavegador, c.soNavegador) << c.ramo;
        EXPECT_EQ(f.Navegador, c.navegador) << c.ramo << c.locacao << c.voltar << c.modo;
        EXPECT_EQ(f.Reservas, c.reservas) << c.ramo << c.locacao;
    }
}

TEST(SaleShownState, AnAlterationStartsByTheDocumentsKind)
{
    namespace C = CadVendaComandos;
    // The base case of this test: a saved sale, fully received, with instalments, made out to the
    // default consumer under a typed name. The later cases are copies of it with a few fields
    // changed.
    C::TAlterarIn sale;
    sale.BoOrcamento = "N";
    sale.EntradaSaida = "SAÍDA";
    sale.Cliente = "1";
    sale.Consumidor = "1";
    sale.Identificacao = "MARIA";
    sale.TotalLiquido = 90.10;
    sale.VlDevolvido = 9.90;
    sale.TotRecParcial = 90.10;
    sale.Parcelas = true;
    sale.Hoje = QDate(2027, 5, 4);
    C::TAlterar a = C::Alterar(sale);
    EXPECT_TRUE(a.Salvo);
    EXPECT_TRUE(a.VerRecebimentos) << "a received sale is asked about before its alteration";
    // The returned amount is added back to the net total: 90.10 + 9.90 = 100.00.
    EXPECT_EQ(a.TotalBase, rtl::Currency(100.0));
    EXPECT_TRUE(a.SemCadastro);
    // ASSERT, not EXPECT, because the next lines read element 0; with an empty list the test has
    // to stop here. The one correction sets VL_DEVOLVIDO to 0, as its 9.90 is already part of
    // TotalBase.
    ASSERT_EQ(a.Correcoes.Columns().size(), 1u);
    EXPECT_STREQ(a.Correcoes.Columns()[0].first, "VL_DEVOLVIDO");
    EXPECT_EQ(a.Correcoes.Columns()[0].second, QVariant(0.0));
    EXPECT_FALSE(a.Numero);
    EXPECT_FALSE(a.Encerra);
    EXPECT_TRUE(a.Encerramento.Empty());
    // The first four rows change one field of a sale that would be asked about, so a failure
    // points to one rule. The last changes two: BoOrcamento "S" alone is not asked about, as the
    // row before shows, and the clothing shop's business reverses that.
    const struct {
        const char* name;
        std::function<void(C::TAlterarIn&)> set;
        bool check;
    } asked[] = {
        {"a supervisor is not asked", [](C::TAlterarIn& i) { i.Supervisor = true; }, false},
        {"nor a purchase", [](C::TAlterarIn& i) { i.EntradaSaida = "ENTRADA"; }, false},
        {"nor a sale without instalments", [](C::TAlterarIn& i) { i.Parcelas = false; }, false},
        {"nor an open document", [](C::TAlterarIn& i) { i.BoOrcamento = "S"; }, false},
        {"but a clothing shop's conditional is",
         [](C::TAlterarIn& i) {
             i.BoOrcamento = "S";
             i.Ramo = "LOJA DE ROUPA";
         },
         true},
    };
    for (const auto& c : asked) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each row. Without it the first row's Supervisor would stay on and
        // decide the rows after it.
        C::TAlterarIn in = sale;
        c.set(in);
        EXPECT_EQ(C::Alterar(in).VerRecebimentos, c.check);
    }
    // A quote by its status opens the number edit; the check-out of a paid stay pays it at sight.
    C::TAlterarIn stay = sale;
    stay.BoOrcamento = "S";
    stay.StatusNota = "ORÇAMENTO";
    // With nothing returned, VL_DEVOLVIDO needs no correction, which leaves BO_ORCAMENTO as the
    // single one expected below.
    stay.VlDevolvido = 0;
    stay.Cliente = "7";
    stay.Encerrando = true;
    stay.Ramo = "HOTEL";
    a = C::Alterar(stay);
    EXPECT_FALSE(a.Salvo);
    EXPECT_FALSE(a.SemCadastro);
    EXPECT_TRUE(a.Numero);
    EXPECT_FALSE(a.Frete);
    ASSERT_EQ(a.Correcoes.Columns().size(), 1u);
    EXPECT_STREQ(a.Correcoes.Columns()[0].first, "BO_ORCAMENTO");
    // TotRecParcial is still 90.10 from the base case, equal to TotalLiquido, so the stay counts
    // as paid. That is why the closing writes the form "À VISTA" and takes Hoje, 4 May 2027, as
    // the first due date.
    EXPECT_TRUE(a.Encerra && a.GeraParcelas);
    QStringList closing;
    // The patch is flattened to "COLUMN=value" texts so that one comparison covers names, values
    // and order. Dates go through a fixed pattern with hours and minutes, which also shows that
    // the due date is at midnight.
    for (const auto& [column, value] : a.Encerramento.Columns())
        closing << QLatin1String(column) + '=' +
                       (value.typeId() == QMetaType::QDateTime ? value.toDateTime().toString("yyyy-MM-dd hh:mm")
                                                               : value.toString());
    EXPECT_EQ(closing, (QStringList{"BO_ORCAMENTO=N", "FORMA_PAGAMENTO=À VISTA", "DT_1VENCIMENTO=2027-05-04 00:00"}));
    // A shop's check-out partly received keeps its form and generates nothing.
    stay.Ramo = "CAÇAMBAS";
    // 50 of 90.10 received is a part payment. The closing then writes BO_ORCAMENTO alone: no
    // payment form, no due date, no instalments.
    stay.TotRecParcial = 50;
    a = C::Alterar(stay);
    ASSERT_EQ(a.Encerramento.Columns().size(), 1u);
    EXPECT_STREQ(a.Encerramento.Columns()[0].first, "BO_ORCAMENTO");
    EXPECT_FALSE(a.GeraParcelas);
    EXPECT_TRUE(a.Frete);
}

TEST(SaleShownState, AnEditKeepsWhatItFound)
{
    E::TEdicaoIn in;
    in.EntradaSaida = "SAÍDA";
    in.BoOrcamento = "N";
    in.BoLocacao = "S";
    in.Nf = "120";
    in.TotalLiquido = 80;
    in.TotRecParcial = 30;
    in.SemEstoque = true;
    E::TEdicao e = E::Edicao(in);
    EXPECT_TRUE(e.LimpaPendentes);
    EXPECT_EQ(e.TipoAoEditar, "N");
    EXPECT_FALSE(e.EraOrcamento);
    // BoLocacao decides this, not the number. Nf stays "120" for the second edit below, but with
    // BoLocacao "N" the result is nullopt.
    EXPECT_EQ(e.NfLocacao, std::optional<QString>("120"));
    EXPECT_TRUE(e.DescontoValorProduto);
    // What is left to receive: 80 - 30 = 50.
    EXPECT_EQ(e.Restante, 50);
    // A quote of a company without stock keeps its pending quantities unless it is a clothing shop's.
    in.BoOrcamento = "S";
    in.BoLocacao = "N";
    // The first edit had no total discount and expected DescontoValorProduto to be true; with 5 on
    // this quote it has to be false.
    in.TotalDesconto = 5;
    e = E::Edicao(in);
    EXPECT_FALSE(e.LimpaPendentes);
    EXPECT_TRUE(e.EraOrcamento);
    EXPECT_FALSE(e.NfLocacao);
    EXPECT_FALSE(e.DescontoValorProduto);
    // The flag is read from the business facts instead of being written as true. If those facts
    // stopped saying that a clothing shop's open document takes stock, the input would no longer
    // differ from the call above and this check would fail.
    in.AbertoBaixaEstoque = CadVendaDatasRules::FatosDoRamo("LOJA DE ROUPA").OpenTakesStock;
    EXPECT_TRUE(E::Edicao(in).LimpaPendentes);
    in.EntradaSaida = "ENTRADA";
    EXPECT_FALSE(E::Edicao(in).LimpaPendentes) << "a purchase never drops them";
}

TEST(SaleShownState, TheSearchAndTheConsoleAreAskedForTheirDocuments)
{
    namespace C = CadVendaComandos;
    EXPECT_EQ(C::SairSemSalvar(true), "Deseja cancelar esta venda?");
    EXPECT_EQ(C::SairSemSalvar(false), "Deseja sair sem salvar alterações?");
    // With both flags off the browser opens modal, without a mode text. PickedKey -1 means that no
    // document has been picked.
    const SalesScreens::TBrowserRequest plain = C::Pesquisa(false, false);
    EXPECT_TRUE(plain.ModeText.isEmpty());
    EXPECT_TRUE(plain.Modal && plain.FromDocumentScreen && plain.TickAllKinds);
    EXPECT_TRUE(!plain.Picked && !plain.AskInstalmentTab && plain.PickedKey == -1);
    EXPECT_EQ(C::Pesquisa(true, false).ModeText, "SONFE");
    // Either flag alone asks for the "SONFE" mode, but the rental one also has to open the browser
    // non-modal.
    const SalesScreens::TBrowserRequest rental = C::Pesquisa(false, true);
    EXPECT_EQ(rental.ModeText, "SONFE");
    EXPECT_FALSE(rental.Modal);
    // The first argument chooses which number is used. True takes "E-55" and ignores customer "7";
    // false, with the same arguments below, takes "120" and turns "7" into code 7.
    SalesScreens::TConsoleRequest r = C::Console(true, "E-55", "120", "7");
    EXPECT_TRUE(r.DocumentMode);
    EXPECT_EQ(r.NumberFilter, "E-55");
    EXPECT_EQ(r.CustomerCode, -1) << "the payables are not filtered by customer";
    r = C::Console(false, "E-55", "120", "7");
    EXPECT_EQ(r.NumberFilter, "120");
    EXPECT_EQ(r.CustomerCode, 7);
    // An empty customer has to become -1, the mark of no filter. Converting the empty text
    // straight to a number would give 0, which reads as a customer code.
    EXPECT_EQ(C::Console(false, "", "120", "").CustomerCode, -1);
}

TEST(SaleShownState, TheHeaderStepsWriteWhatWasHandedOverAndNothingElse)
{
    using I = CadVendaComandos::TInicio;
    CadVendaComandos::TValoresInicio full;
    full.Consumidor = "77";
    // Day numbers: 46000 is 9 December 2025 and 46001 is the 10th. They differ so that the dates
    // step cannot swap sale and entry unnoticed.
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
    // Both flags are on so that the steps do run; what is missing is the data. A reservation still
    // writes its observation, even an empty one, while a check-in with customer -1 outside a hotel
    // writes nothing.
    bare.Reserva = bare.CheckIn = true;
    bare.CheckInCliente = -1;

    using TWritten = std::vector<std::pair<QString, QVariant>>;
    const struct {
        const char* what;
        I step;
        // A reference, not a copy: the rows read full and bare while the loop runs, so both must
        // stay unchanged until it ends. The flags of full are cleared after it for that reason.
        const CadVendaComandos::TValoresInicio& values;
        TWritten want;
    } cases[] = {
        {"consumer", I::Consumidor, full, {{"COD_CLIENTE", 77}}},
        {"no consumer", I::Consumidor, bare, {}},
        {"dates",
         I::Datas,
         full,
         {{"NOTA_DT_ENTRADA", QDateTime(QDate(2025, 12, 10), QTime(0, 0))},
          {"DT_VENDA", QDateTime(QDate(2025, 12, 9), QTime(0, 0))}}},
        {"no dates", I::Datas, bare, {}},
        {"reservation",
         I::Reserva,
         full,
         {{"COD_CLIENTE", 12}, {"OBSERVACAO", "Mesa 4"}, {"DT_RESERVA", full.ReservaData}, {"USUARIO_RESERVA", 3}}},
        {"bare reservation", I::Reserva, bare, {{"OBSERVACAO", QString()}}},
        {"hotel check-in", I::CheckInCliente, full, {{"COD_CLIENTE", 9}, {"OBSERVACAO", "Ana, Rui"}}},
        {"check-in without customer, not a hotel", I::CheckInCliente, bare, {}},
        {"a step that writes nothing", I::FocoGrade, full, {}},
    };
    for (const auto& c : cases) {
        TWritten got;
        for (const auto& [column, value] : CadVendaComandos::CamposInicio(c.step, c.values).Columns())
            got.emplace_back(QString::fromLatin1(column), value);
        // Column order is compared too, so the entry date has to come before DT_VENDA. The
        // consumer was handed over as the text "77" and is expected as the number 77.
        EXPECT_EQ(got, c.want) << c.what;
    }
    // Customers, dates and texts remain filled in; just the two flags go off. Both steps must then
    // write nothing, which shows that the flags open them and not the presence of values.
    full.Reserva = full.CheckIn = false;
    EXPECT_TRUE(CadVendaComandos::CamposInicio(I::Reserva, full).Empty());
    EXPECT_TRUE(CadVendaComandos::CamposInicio(I::CheckInCliente, full).Empty());
}
