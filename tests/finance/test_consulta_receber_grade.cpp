/*
 * Checks the rules behind the receivables grid and its printed report as plain functions, with no
 * database. The grid tests fill small row and context structs, pass them in and compare the
 * colours, icons, menu entries and settlement sums that come back. The report tests do the same
 * for header texts, customer lines, grouping and the summary. Nothing is shared between tests
 * except a fixed "today" of 10 June 2024 and a helper for the menu state, so they can run in any
 * order.
 */
#include "finance/receivables/cadConsultaReceberGridRules.h"
#include "finance/receivables/relReceberRules.h"

#include <gtest/gtest.h>

namespace consulta_receber_grade {

using ConsultaReceberGridRules::BuildMenu;
using ConsultaReceberGridRules::CellColour;
using ConsultaReceberGridRules::ColumnToggles;
using ConsultaReceberGridRules::CorArquivadas;
using ConsultaReceberGridRules::CorAvulso;
using ConsultaReceberGridRules::CorBaixada;
using ConsultaReceberGridRules::CorBoletoEmail;
using ConsultaReceberGridRules::CorComBoleto;
using ConsultaReceberGridRules::CorDebAut;
using ConsultaReceberGridRules::CorExcluida;
using ConsultaReceberGridRules::CorNaoRetiradas;
using ConsultaReceberGridRules::CorNfse;
using ConsultaReceberGridRules::CorNotaEmitida;
using ConsultaReceberGridRules::CorRecebidoParcial;
using ConsultaReceberGridRules::CorReciboFiscal;
using ConsultaReceberGridRules::CorReparcelamento;
using ConsultaReceberGridRules::HandOver;
using ConsultaReceberGridRules::HandOverRefusal;
using ConsultaReceberGridRules::Icons;
using ConsultaReceberGridRules::PresetMode;
using ConsultaReceberGridRules::PublishingColour;
using ConsultaReceberGridRules::RequiredScreen;
using ConsultaReceberGridRules::TCelula;
using ConsultaReceberGridRules::TContextoCor;
using ConsultaReceberGridRules::TContextoMenu;
using ConsultaReceberGridRules::TCor;
using ConsultaReceberGridRules::TLinhaBaixa;
using ConsultaReceberGridRules::TLinhaCor;
using ConsultaReceberGridRules::TMeioPagamento;
using ConsultaReceberGridRules::TPublicacao;
using ConsultaReceberGridRules::TRepasse;
using rtl::Currency;

// Today for the colour and settlement tests. Dia(d) gives a day of the same month, so Dia(9) is
// past, Dia(10) is today and Dia(20) is still to come.
const rtl::TDateTime kHoje = rtl::EncodeDate(2024, 6, 10);
rtl::TDateTime Dia(int d) { return rtl::EncodeDate(2024, 6, d); }

TEST(ConsultaReceberGrade, ColoursOfTheRowStates)
{
    // The neutral starting row: due on the 20th, ten days ahead, so no colour comes from its date
    // and a case shows only the effect of its own change.
    auto open = [] {
        TLinhaCor r;
        r.DtVencimento = Dia(20);
        return r;
    };
    struct Case {
        const char* name;
        TLinhaCor row;
        TCelula cell;
        TCor want;
    };
    QList<Case> cases;
    // Applies one change to a fresh neutral row and stores the expected text and background. An
    // invalid QColor() means the rules leave that half of the cell alone.
    auto add = [&](const char* n, auto change, TCelula c, QColor texto, QColor fundo) {
        TLinhaCor r = open();
        change(r);
        cases.append({n, r, c, {texto, fundo}});
    };
    add(
        "plain open, not due", [](TLinhaCor&) {}, TCelula::Cliente, QColor(), QColor());
    // Due on the 10th, which is today: the due day itself already counts as overdue.
    add(
        "overdue", [](TLinhaCor& r) { r.DtVencimento = Dia(10); }, TCelula::Outra, QColor(Qt::red), QColor());
    // The programmed date takes the place of the due date, so a row nine days late loses its red
    // until the 15th.
    add(
        "overdue but programmed later",
        [](TLinhaCor& r) {
            r.DtVencimento = Dia(1);
            r.DtProgramacao = Dia(15);
        },
        TCelula::Outra, QColor(), QColor());
    // Either date is enough for red: this row falls due only on the 20th, but its boleto date was
    // yesterday.
    add(
        "boleto due date passed", [](TLinhaCor& r) { r.DtVencCobranca = Dia(9); }, TCelula::Outra, QColor(Qt::red),
        QColor());
    add(
        "excluded", [](TLinhaCor& r) { r.Excluida = true; }, TCelula::Outra, QColor(Qt::black), CorExcluida());
    // Settlement is stronger than lateness. It colours the text and leaves the background alone.
    add(
        "settled overdue is blue",
        [](TLinhaCor& r) {
            r.DtVencimento = Dia(1);
            r.Baixada = true;
        },
        TCelula::Outra, CorBaixada(), QColor());
    add(
        "renegotiated", [](TLinhaCor& r) { r.Reparcelada = true; }, TCelula::Outra, QColor(), CorReparcelamento());
    add(
        "boleto e-mailed, identifying cell", [](TLinhaCor& r) { r.ComBoleto = r.BoletoEnviadoEmail = true; },
        TCelula::Parc, QColor(Qt::black), CorBoletoEmail());
    // Boleto colours belong to the cells that identify the row, such as Parc, Fantasia and
    // Cliente; an amount cell keeps its own look.
    add(
        "boleto, other cell untouched", [](TLinhaCor& r) { r.ComBoleto = true; }, TCelula::VlRecebido, QColor(),
        QColor());
    add(
        "boleto not e-mailed", [](TLinhaCor& r) { r.ComBoleto = true; }, TCelula::Fantasia, QColor(Qt::black),
        CorComBoleto());
    // Both flags are set to fix the precedence: automatic debit hides the boleto colour.
    add(
        "automatic debit over boleto", [](TLinhaCor& r) { r.ComBoleto = r.DebitoAutomatico = true; }, TCelula::Cliente,
        QColor(Qt::black), CorDebAut());
    add(
        "partly received", [](TLinhaCor& r) { r.VlRecebido = Currency(30); }, TCelula::VlRecebido, QColor(Qt::black),
        CorRecebidoParcial());
    // The partial colour needs an amount received and a row still open. Once settled, the same 30
    // gets only the settled text colour.
    add(
        "settled received is not orange",
        [](TLinhaCor& r) {
            r.VlRecebido = Currency(30);
            r.Baixada = true;
        },
        TCelula::VlRecebido, CorBaixada(), QColor());
    add(
        "observation icons only", [](TLinhaCor&) {}, TCelula::Obs, QColor(Qt::white), QColor());
    add(
        "standalone entry", [](TLinhaCor& r) { r.Avulsa = true; }, TCelula::Fantasia, QColor(), CorAvulso());
    // Where both states apply, the archived background wins over the renegotiated one.
    add(
        "archived over renegotiated", [](TLinhaCor& r) { r.Reparcelada = r.Arquivada = true; }, TCelula::Outra,
        QColor(), CorArquivadas());
    add(
        "receipt", [](TLinhaCor& r) { r.Recibo = true; }, TCelula::DtVenda, QColor(), CorRecebidoParcial());
    // Both flags are set, and the fiscal receipt wins; a plain receipt shares its background with
    // partly received amounts.
    add(
        "fiscal receipt", [](TLinhaCor& r) { r.Recibo = r.ReciboFiscal = true; }, TCelula::DtVenda, QColor(),
        CorReciboFiscal());
    add(
        "service invoice on sale date", [](TLinhaCor& r) { r.Nfse = true; }, TCelula::DtVenda, QColor(Qt::black),
        CorNfse());
    // The sale date cell needs only the Nfse flag, but the number cell is coloured only once
    // NfseArquivo is set too, as the next case shows.
    add(
        "service invoice number without file", [](TLinhaCor& r) { r.Nfse = true; }, TCelula::Numero, QColor(),
        QColor());
    add(
        "service invoice number with file", [](TLinhaCor& r) { r.Nfse = r.NfseArquivo = true; }, TCelula::Numero,
        QColor(Qt::black), CorNfse());
    add(
        "issued fiscal note", [](TLinhaCor& r) { r.NotaEmitida = true; }, TCelula::Numero, QColor(), CorNotaEmitida());
    TContextoCor ctx;
    ctx.Hoje = kHoje;
    // Text and background are compared separately, so a failure names the case and the half that
    // went wrong.
    for (const Case& c : cases) {
        const TCor got = CellColour(c.row, c.cell, ctx);
        EXPECT_EQ(got.Texto, c.want.Texto) << c.name;
        EXPECT_EQ(got.Fundo, c.want.Fundo) << c.name;
    }
    // The table compares against these same functions and would not notice a changed colour, so
    // some are pinned here to their literal values.
    EXPECT_EQ(CorExcluida(), QColor("#FFBFBF"));
    EXPECT_EQ(CorDebAut(), QColor("#8000FF"));
    EXPECT_EQ(CorArquivadas(), QColor("#D7D700"));
}

TEST(ConsultaReceberGrade, SelectionAndLinesOfBusiness)
{
    TLinhaCor r;
    r.ComBoleto = true;
    r.Recibo = true;
    TContextoCor ctx;
    ctx.Hoje = kHoje;
    ctx.Selecionada = true;
    // Selection replaces the boleto colour this cell would otherwise have. It is black while the
    // grid has the focus, which is the default, and navy once the focus is elsewhere.
    EXPECT_EQ(CellColour(r, TCelula::Cliente, ctx), (TCor{QColor(Qt::white), QColor(Qt::black)}));
    ctx.GradeComFoco = false;
    EXPECT_EQ(CellColour(r, TCelula::Cliente, ctx), (TCor{QColor(Qt::white), QColor(0, 0, 128)}));
    // The receipt mark stays visible on a selected row.
    EXPECT_EQ(CellColour(r, TCelula::DtVenda, ctx).Fundo, CorRecebidoParcial());

    TLinhaCor q;
    q.OrcamentoNaoRetirado = true;
    TContextoCor plain;
    plain.Hoje = kHoje;
    // The flag alone changes nothing. The colour appears only when the context is also set to
    // CacambasOuLocacoes.
    EXPECT_FALSE(CellColour(q, TCelula::Outra, plain).Fundo.isValid());
    plain.CacambasOuLocacoes = true;
    EXPECT_EQ(CellColour(q, TCelula::Outra, plain).Fundo, CorNaoRetiradas());
}

TEST(ConsultaReceberGrade, IconsAndPublishing)
{
    // The first two arguments are the instalment and the number of instalments. The
    // last-instalment icon needs more than one: 3 of 3 has it, while 1 of 1 and 2 of 3 do not.
    EXPECT_TRUE(Icons(3, 3, false, false, false, false, false, false).UltimaParcela);
    EXPECT_FALSE(Icons(1, 1, false, false, false, false, false, false).UltimaParcela);
    EXPECT_FALSE(Icons(2, 3, true, false, false, false, false, false).UltimaParcela);
    EXPECT_TRUE(Icons(2, 3, true, false, false, false, false, false).Historico);
    // Without the fourth flag there is no publishing state, even though the two flags after it are
    // set.
    EXPECT_EQ(Icons(1, 2, false, false, true, true, false, false).Publicacao, TPublicacao::Nenhuma);
    EXPECT_EQ(Icons(1, 2, false, true, true, true, false, false).Publicacao, TPublicacao::Publicado);
    // With the fourth flag on, the sixth decides between published and not published. Either of
    // the last two then turns a published row into a divergent one.
    EXPECT_EQ(Icons(1, 2, false, true, true, false, false, false).Publicacao, TPublicacao::NaoPublicado);
    EXPECT_EQ(Icons(1, 2, false, true, true, true, false, true).Publicacao, TPublicacao::Divergente);
    EXPECT_EQ(Icons(1, 2, false, true, true, true, true, false).Publicacao, TPublicacao::Divergente);
    EXPECT_EQ(PublishingColour(TPublicacao::NaoPublicado), QColor("#FF8888"));
}

// A menu state with five listed rows and everything else at its default, so a test sets only what
// it is about.
TContextoMenu Listed()
{
    TContextoMenu m;
    m.Linhas = 5;
    return m;
}

TEST(ConsultaReceberGrade, MenuEnabling)
{
    // Empty listing and excluded row block the row actions.
    for (int linhas : {0, 3}) {
        TContextoMenu m = Listed();
        m.Linhas = linhas;
        // The two passes block the actions for different reasons: with 0 rows nothing is marked
        // excluded, and with 3 rows the current one is.
        m.Excluida = linhas > 0;
        const auto e = BuildMenu(m);
        for (const char* k :
             {"Alterar", "&Excluir", "&Desfazer Recebimentos", "Boleto", "&Tipo de Cobrança", "Copiar email"})
            EXPECT_FALSE(e[QString::fromUtf8(k)].Enabled) << k << linhas;
    }
    TContextoMenu m = Listed();
    m.ExcluirReceber = false;
    m.Arquivada = true;
    auto e = BuildMenu(m);
    EXPECT_TRUE(e["Alterar"].Enabled);
    // A padlock is not the same as disabled: the entry can still be chosen but shows as locked.
    // AlterarDestravado takes the padlock off further down.
    EXPECT_TRUE(e["Alterar"].Cadeado);
    EXPECT_TRUE(e["&Desfazer Recebimentos"].Cadeado);
    EXPECT_TRUE(e["&Tipo de Cobrança"].Cadeado);
    EXPECT_FALSE(e["&Excluir"].Cadeado);
    // Entries are looked up by a fixed key while the caption follows the row, so an archived row
    // offers the opposite action under the same key.
    EXPECT_EQ(e["Arquivar Conta (Guardar)"].Caption, "Desarquivar Conta");
    EXPECT_FALSE(e["Data &Baixa"].Enabled); // waits for its screen anyway
    EXPECT_FALSE(e["Desfa&zer Reparcelamento"].Enabled);
    m.AlterarDestravado = true;
    EXPECT_FALSE(BuildMenu(m)["Alterar"].Cadeado);

    // Settlement right and settled row.
    m = Listed();
    // Telas names the screens that exist. An entry that opens one stays disabled without it, and
    // having it is not enough: the next two checks still lack the receipt and the cheque.
    m.Telas = {"TcadBaixaReceberF", "TcadAlteraDataBancoF", "TcadChequesF"};
    EXPECT_TRUE(BuildMenu(m)["&Baixar Parcela"].Enabled);
    EXPECT_FALSE(BuildMenu(m)["Data &Baixa"].Enabled);
    EXPECT_FALSE(BuildMenu(m)["* Visualizar Cheques *"].Enabled);
    m.ComRecto = m.ComCheque = true;
    EXPECT_TRUE(BuildMenu(m)["Data &Baixa"].Enabled);
    EXPECT_TRUE(BuildMenu(m)["* Visualizar Cheques *"].Enabled);
    // From here the conditions for settling a parcel are broken one at a time: the right, then an
    // already settled row, then the screen. Each is put back before the next, so a failure points
    // to its own cause.
    m.BaixarReceber = false;
    EXPECT_FALSE(BuildMenu(m)["&Baixar Parcela"].Enabled);
    m.BaixarReceber = true;
    m.Baixada = true;
    EXPECT_FALSE(BuildMenu(m)["&Baixar Parcela"].Enabled);
    m.Telas.clear();
    m.Baixada = false;
    EXPECT_FALSE(BuildMenu(m)["&Baixar Parcela"].Enabled);
    EXPECT_EQ(RequiredScreen("&Baixar Parcela"), "TcadBaixaReceberF");
    // An empty name means the entry opens no screen and so does not depend on Telas.
    EXPECT_TRUE(RequiredScreen("&Excluir").isEmpty());
}

TEST(ConsultaReceberGrade, ColumnChooserOverTheTitles)
{
    TContextoMenu m = Listed();
    auto e = BuildMenu(m);
    // The column toggles exist in the menu from the start but stay hidden until it is opened over
    // the titles. Most row actions then give way to them, though "&Ver Cadastro" stays.
    for (const QString& t : ColumnToggles()) EXPECT_FALSE(e[t].Visible) << t.toStdString();
    EXPECT_TRUE(e["&Excluir"].Visible);
    m.SobreTitulos = true;
    e = BuildMenu(m);
    // Pins the number of toggles, since the loops over them would pass without checking anything
    // if the list were empty.
    EXPECT_EQ(ColumnToggles().size(), 16);
    for (const QString& t : ColumnToggles()) EXPECT_TRUE(e[t].Visible) << t.toStdString();
    for (const char* k :
         {"V&encimento", "&Baixar Parcela", "&Desfazer Recebimentos", "&Excluir", "&Imprimir Recibo Normal"})
        EXPECT_FALSE(e[QString::fromUtf8(k)].Visible) << k;
    EXPECT_TRUE(e["&Ver Cadastro"].Visible);
}

TEST(ConsultaReceberGrade, HandOverInTenThousandths)
{
    TLinhaBaixa a;
    a.Restante = Currency(100);
    a.DtVencimento = Dia(1);
    a.Juros = 1.3333;
    a.Parcela = 1;
    a.Nf = "10";
    a.ComBoleto = true;
    TLinhaBaixa b;
    b.Restante = Currency(50);
    b.VlDesconto = Currency(5);
    b.BoletoDesconto = true;
    b.ComBoleto = true;
    b.DtVencimento = Dia(5);
    b.Juros = 0.6667;
    b.Parcela = 2;
    b.Nf = "10";
    const TRepasse t = HandOver({a, b}, kHoje, 2, true);
    // Sums are whole numbers of ten-thousandths: 100 + 50 left to pay plus b's discount of 5 is
    // 155, held as 1550000. Interest of 1.3333 + 0.6667 gives exactly 20000.
    EXPECT_EQ(t.Base, 1550000);
    EXPECT_EQ(t.Juros, 20000);
    EXPECT_EQ(t.Descontos, 50000);
    // The discount on b is counted both as given and as lost, so the net Desconto() is zero.
    EXPECT_EQ(t.DescontosPerdidos, 50000);
    EXPECT_EQ(t.Desconto(), 0);
    // The third argument, 2, comes off each row's days late before they are added: 7 for a and 3
    // for b.
    EXPECT_EQ(t.DiasAtraso, (10 - 2 - 1) + (10 - 2 - 5));
    // Numbers are padded to two digits and each is followed by a comma and a blank, the last one
    // included.
    EXPECT_EQ(t.Parcelas, "01, 02, ");
    EXPECT_TRUE(t.TodosComBoleto);
    EXPECT_EQ(t.Recebido, 0);

    // Received parts, change, no interest setting, negative interest, a row without boleto.
    TLinhaBaixa c;
    c.Restante = Currency(40);
    c.RecDinheiro = Currency(25);
    c.TrocoDinheiro = Currency(5);
    c.CartaoCredito = Currency(10);
    c.DtVencimento = Dia(30);
    c.Juros = -3;
    c.Parcela = 3;
    const TRepasse u = HandOver({c}, kHoje, 0, true);
    EXPECT_EQ(u.Base, 150000);
    // Change is taken off the cash before the card is added: 25 - 5 + 10 = 30.
    EXPECT_EQ(u.Recebido, 300000);
    // Interest of -3 counts as zero, and so do the days late of a row due on the 30th, so neither
    // can reduce the sums of other rows.
    EXPECT_EQ(u.Juros, 0);
    EXPECT_EQ(u.DiasAtraso, 0);
    EXPECT_FALSE(HandOver({a, c}, kHoje, 0, true).TodosComBoleto);
    // With the last argument false the interest is dropped, although this row carries 1.3333.
    EXPECT_EQ(HandOver({a}, kHoje, 0, false).Juros, 0);

    c.Baixada = true;
    // One settled row is enough to refuse the whole selection. An empty text means it may go
    // ahead.
    EXPECT_EQ(HandOverRefusal({a, c}), "Multiplos não pode conter parcelas recebidas!");
    EXPECT_TRUE(HandOverRefusal({a, b}).isEmpty());
    EXPECT_EQ(PresetMode(TMeioPagamento::Dinheiro), "");
    EXPECT_EQ(PresetMode(TMeioPagamento::Cartao), "cartao");
    EXPECT_EQ(PresetMode(TMeioPagamento::Cheque), "cheque");
}

TEST(RelReceber, HeaderTextsAndReplacements)
{
    RelReceberRules::TConsole c;
    c.Inicio = "  /  /    ";
    c.Fim = "31/03/2024";
    c.Cliente = "TODOS";
    EXPECT_EQ(RelReceberRules::PeriodLine(c), "Período: Todos");
    c.Inicio = "01/03/2024";
    c.Cliente = "8 - MARIA DA SILVA";
    EXPECT_EQ(RelReceberRules::PeriodLine(c), "Período: 01/03/2024 à 31/03/2024 - (CLIENTE: 8 - MARIA DA SILVA)");
    EXPECT_EQ(RelReceberRules::ColumnHeaders(c).join("|"),
              "NF nº|Parc.|Data Venda|Vlr. Receber|Jur./desc|Valor "
              "Recebido|Dt.Vcto./Pgto|Recibo|Boleto|Descrição|Tp.Cobrança");
    // With interest switched off its column disappears, leaving ten headers instead of eleven, and
    // several others change their wording.
    c.Cacambas = c.Recebidas = c.Identificacao = true;
    c.Juros = false;
    EXPECT_EQ(RelReceberRules::ColumnHeaders(c).join("|"),
              "OS nº|Parc.|Dt.Cobr/Ven.|Vlr. Receber|Valor Recebido|Dt.Vcto./Pgto|Recibo|Boleto|Usuário|Tp.Cobrança");
}

TEST(RelReceber, CustomerLineAndPrintSort)
{
    using RelReceberRules::TCliente;
    // The number is blank, so the line prints S/N. Both VILA and CENTRO are given and VILA is
    // used; CENTRO appears only where the first is empty, as for JOSE. Empty telephones and e-mail
    // leave no stray slash.
    const TCliente full{"MARIA DA SILVA", "MARIA", "11 99999-0000", "11 3333-0000", "m@x.com",
                        "RUA A",          "",      "VILA",          "CENTRO"};
    struct {
        TCliente Cliente;
        bool Fantasia, Telefones;
        const char* Line;
    } cases[] = {
        {full, false, false, "MARIA DA SILVA/m@x.com/RUA A, S/N - VILA"},
        {full, true, true, "MARIA/11 99999-0000/11 3333-0000/m@x.com/RUA A, S/N - VILA"},
        {{"JOSE", "", "", "", "", "AV. B", "12", "", "CENTRO"}, false, true, "JOSE/AV. B, 12 - CENTRO"},
        {{"JOSE", "", "", "", "", "", "12", "", "CENTRO"}, false, false, "JOSE"}, // no address, no number
    };
    for (const auto& c : cases) EXPECT_EQ(RelReceberRules::CustomerLine(c.Cliente, c.Fantasia, c.Telefones), c.Line);
    // The report always sorts by customer first. The name is put in front of the chosen column but
    // not doubled when it is already the choice.
    EXPECT_EQ(RelReceberRules::PrintSort("NF"), "NOME_RAZAO,NF");
    EXPECT_EQ(RelReceberRules::PrintSort("RECEBER.DT_VENCIMENTO"), "NOME_RAZAO,DT_VENDA");
    EXPECT_EQ(RelReceberRules::PrintSort("NOME_RAZAO"), "NOME_RAZAO");
    EXPECT_EQ(ConsultaReceberRules::SortColumn("NOME_RAZAO,NF"), "clientes.NOME_RAZAO, nf");
    // Only known sort texts are accepted. Anything added after one makes the whole text fall back
    // to the due date.
    EXPECT_EQ(ConsultaReceberRules::SortColumn("NOME_RAZAO,DT_VENDA; DROP"), "receber.DT_VENCIMENTO");
}

TEST(RelReceber, GroupsRowsAndSummary)
{
    using RelReceberRules::TLinha;
    auto row = [](const char* nome, double divida, double juros, double desc, double recebido, double restante) {
        TLinha l;
        l.NomeRazao = nome;
        l.VlDivida = Currency(divida);
        l.VlJuros = Currency(juros);
        l.VlDesconto = Currency(desc);
        l.VlRecebido = Currency(recebido);
        l.VlRestante = Currency(restante);
        // The settled mark follows from the amount received, and every row carries the same credit
        // of 15, which shows whether a footer takes it once or adds it up.
        l.BoRecebida = recebido > 0 ? "S" : "N";
        l.Credito = Currency(15);
        return l;
    };
    const QList<TLinha> rows = {row("ANA", 100, 2, 0, 0, 0), row("ANA", 50, 0, 5, 20, 30), row("ANA", 10, 0, 0, 0, 0),
                                row("BRUNO", 80, 0, 3.5, 0, 0)};
    const auto groups = RelReceberRules::Groups(rows);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].Linhas, (QList<int>{0, 1, 2}));
    // Three rows: debts 100 + 50 + 10, interest less discount 2 - 5, and 20 received. The last
    // figure is 160 - 3 - 20 = 137. The credit is the customer's and appears once, not as 45.
    EXPECT_EQ(RelReceberRules::FooterTexts(groups[0], true).join("|"), "003|160,00|-3,00|20,00|15,00|137,00");
    // With the flag off, the interest and the final amount are left blank, but their places stay
    // so the columns still line up.
    EXPECT_EQ(RelReceberRules::FooterTexts(groups[1], false).join("|"), "001|80,00||0,00|15,00|");
    EXPECT_EQ(RelReceberRules::InterestMinusDiscount(rows[3]), "-3,50");
    EXPECT_TRUE(RelReceberRules::StruckThrough(rows[1]));
    EXPECT_FALSE(RelReceberRules::StruckThrough(rows[0]));
    EXPECT_FALSE(RelReceberRules::Shaded(0));
    EXPECT_TRUE(RelReceberRules::Shaded(1));
    // Computed from the data: a second pass gives the same sums.
    EXPECT_EQ(RelReceberRules::Groups(rows)[0].DebitoTotal(), groups[0].DebitoTotal());

    TLinha paid = rows[1];
    // The fraction is the time of day: 14.5 / 24 is 14:30. The paid column prints it with a
    // two-digit year, while the due column prints the date alone with four.
    paid.DtPgto = rtl::EncodeDate(2024, 3, 10) + 14.5 / 24;
    paid.DtVencimento = rtl::EncodeDate(2024, 3, 5);
    EXPECT_EQ(RelReceberRules::PaidColumn(paid), "10/03/24 14:30");
    EXPECT_EQ(RelReceberRules::DueColumn(paid), "05/03/2024");
    paid.Login = "ANA";
    paid.RectoCodigo = 12;
    EXPECT_EQ(RelReceberRules::LastColumn(paid, true), "ANA (12)");

    // Numbers read back keep their sign.
    EXPECT_EQ(RelReceberRules::ReadNumber("-1.234,50"), Currency(-1234.5));
    EXPECT_EQ(RelReceberRules::ReadNumber(""), Currency());
    RelReceberRules::TConsole c;
    c.TotalContas = "240,00";
    c.JurosTotal = "2,00";
    c.Desc = "8,50";
    c.Recebidos = "20,00";
    c.Liqui = "213,50";
    auto r = RelReceberRules::Summary(c);
    // Interest less discount is 2 - 8.50 = -6.50, which takes 240 down to 233.50; the 20 received
    // leaves 213.50.
    EXPECT_EQ(QStringList({r.TotalBruto, r.JurosDesc, r.TotalLiquido, r.Recebido, r.AReceber}).join("|"),
              "240,00|-6,50|233,50|20,00|213,50");
    c.Juros = false;
    r = RelReceberRules::Summary(c);
    EXPECT_EQ(QStringList({r.JurosDesc, r.TotalLiquido, r.AReceber}).join("|"), "0,00|240,00|240,00");
    // A rate of zero prints no note at all.
    EXPECT_EQ(RelReceberRules::InterestNote(0).join(""), "");
    EXPECT_EQ(RelReceberRules::InterestNote(3).join(" "), "O juro cobrado, é de 3% ao mês.");
}

} // namespace consulta_receber_grade
