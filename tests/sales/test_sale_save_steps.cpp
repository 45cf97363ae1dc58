// The save's steps decided on plain values: the refusals and corrections the screen tests do not
// reach, the altered sale's comparison, what follows the commit, and the failure's messages.

#include "platform/rtl/SysUtils.h"
#include "sales/CadVendaSalvarRules.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace S = CadVendaSalvar;

namespace {

// A sale of a shop, ready to be saved: every check passes.
S::TEntrada Sale()
{
    // The baseline of the tests below: the rows take it and change the fields they are about, so a
    // refusal can be traced to that change. A field added here must keep the sale acceptable, or
    // unrelated rows start failing.
    S::TEntrada in;
    in.Ramo = "COMÉRCIO";
    in.Editando = true;
    in.EntradaSaida = "SAÍDA";
    in.Cfop = "5102";
    in.Liquido = 100;
    // Equal to Liquido, so a step that compares the two sees an untouched total. Lowering Liquido
    // to 90 or raising it to 130 is enough to make such a step act.
    in.TotalBase = rtl::Currency(100);
    in.Restante = 100;
    in.Orcamento = "N";
    // The same value as Orcamento, which means the kind has not changed since the edit began. One
    // row sets it to "S" to make the two differ.
    in.TipoAoEditar = "N";
    in.FormaPagamento = "À VISTA";
    in.Numero = "15";
    in.Cliente = "7";
    in.ClienteDigitado = "MARIA";
    in.Departamento = "1";
    in.DepartamentoCodigo = 1;
    in.Parcelas = in.SomaConfere = in.PlanoVisivel = in.AbasPagamento = true;
    return in;
}

// A purchase with its payables.
S::TEntrada Purchase()
{
    // Starts from the sale, so the customer, the department and the totals of 100 carry over and
    // only what sets a purchase apart is replaced.
    S::TEntrada in = Sale();
    // The direction and the CFOP have to change together: codes beginning with 1 are entries and
    // those beginning with 5 are exits, and the Direcao step acts when the two disagree.
    in.EntradaSaida = "ENTRADA";
    in.Cfop = "1102";
    // Payables stand in for instalments here. The payment step takes Pagar as proof for a
    // purchase, as the row that clears it shows.
    in.Pagar = true;
    in.Parcelas = false;
    return in;
}

} // namespace

// Each row feeds one input to one step through Decide. A row either expects a refusal, with its
// text and the field to focus, or one of three outcomes without a refusal.
TEST(SaleSaveSteps, EachStepRefusesActsOrPassesOnTheHeaderItSees)
{
    // Passes means that neither Age nor Para is set. Rows that expect a refusal also carry Passes,
    // but the loop never reads it for them.
    enum Outcome { Passes, Acts, Stops };
    const struct {
        const char* name;
        S::TPasso step;
        // A function and not a value, so Sale itself and the lambdas fit the same column and the
        // input is built afresh when the row runs.
        std::function<S::TEntrada()> input;
        Outcome outcome;
        const char* refusal; // the message when refused
        S::TFoco focus;
    } cases[] = {
        {"a sale passes every check", S::TPasso::Pagamento, Sale, Passes, "", S::TFoco::Nenhum},
        {"the total moved while altering: the form goes", S::TPasso::LimpaPagamento,
         [] {
             // The total is now 90 against a base of 100, so the payment form chosen for the old
             // total no longer fits and the step acts.
             auto in = Sale();
             in.Liquido = 90;
             return in;
         },
         Acts, "", S::TFoco::Nenhum},
        {"a new document keeps its form", S::TPasso::LimpaPagamento,
         [] {
             auto in = Sale();
             in.Liquido = 90;
             // The same 90 against 100 as the row before, with only Inserindo added, so the pass
             // can come from nothing else.
             in.Inserindo = true;
             return in;
         },
         Passes, "", S::TFoco::Nenhum},
        {"a hotel keeps its form", S::TPasso::LimpaPagamento,
         [] {
             auto in = Sale();
             in.Liquido = 90;
             in.Ramo = "HOTEL";
             return in;
         },
         Passes, "", S::TFoco::Nenhum},
        {"the direction already right is not written", S::TPasso::Direcao, Sale, Passes, "", S::TFoco::Nenhum},
        {"an entry CFOP turns a sale into an entry", S::TPasso::Direcao,
         [] {
             // Only the CFOP changes, while EntradaSaida still says "SAÍDA". The code wins over
             // the stored direction.
             auto in = Sale();
             in.Cfop = "1202";
             return in;
         },
         Acts, "", S::TFoco::Nenhum},
        {"a refused purchase number stops silently", S::TPasso::NumeroDuplicado,
         [] {
             // Para without Recusa: the walk must end, but there is no message to show and no
             // field to focus.
             auto in = Purchase();
             in.NumeroDuplicado = true;
             return in;
         },
         Stops, "", S::TFoco::Nenhum},
        {"a sale is not stopped by that mark", S::TPasso::NumeroDuplicado,
         [] {
             auto in = Sale();
             in.NumeroDuplicado = true;
             return in;
         },
         Passes, "", S::TFoco::Nenhum},
        {"nothing left to charge: no charge", S::TPasso::SemCobranca,
         [] {
             auto in = Sale();
             in.Restante = 0;
             return in;
         },
         Acts, "", S::TFoco::Nenhum},
        {"a workshop's sale without the mileage", S::TPasso::Placa,
         [] {
             // The plate is filled in, so the refusal can only be about the mileage, which the
             // baseline never sets.
             auto in = Sale();
             in.Ramo = "OFICINA MECÂNICA";
             in.ExigePlaca = true;
             in.Placa = "ABC1234";
             return in;
         },
         Passes, "Favor informar a kilometragem!", S::TFoco::Km},
        {"a sale without its number", S::TPasso::Numero,
         [] {
             auto in = Sale();
             // Two blanks and not an empty string, so a number made only of spaces must count as
             // missing.
             in.Numero = "  ";
             return in;
         },
         Passes, "Favor informar o nº da venda!", S::TFoco::Numero},
        {"a purchase needs no number here", S::TPasso::Numero,
         [] {
             auto in = Purchase();
             in.Numero.clear();
             return in;
         },
         Passes, "", S::TFoco::Nenhum},
        {"a return paid as credit", S::TPasso::Credito,
         [] {
             auto in = Purchase();
             // 130 against the base of 100 leaves 30 to credit. This row only checks that the step
             // acts; the amount is checked in a later test.
             in.Liquido = 130;
             in.FormaPagamento = "CRÉDITO CLIENTE";
             return in;
         },
         Acts, "", S::TFoco::Nenhum},
        {"a changed kind checks the sale number", S::TPasso::NumeroVenda,
         [] {
             auto in = Sale();
             in.TipoAoEditar = "S";
             return in;
         },
         Acts, "", S::TFoco::Nenhum},
        {"an unchanged sale does not", S::TPasso::NumeroVenda, Sale, Passes, "", S::TFoco::Nenhum},
        {"a supplier missing in purchase mode", S::TPasso::Cliente,
         [] {
             auto in = Purchase();
             // Only the typed name is cleared, while Cliente still holds "7". The typed text
             // decides, so a leftover code does not count as a choice.
             in.ClienteDigitado.clear();
             in.ModoCompra = true;
             return in;
         },
         Passes, "Favor escolher um fornecedor!", S::TFoco::Cliente},
        {"a check-in needs no customer", S::TPasso::Cliente,
         [] {
             auto in = Sale();
             in.ClienteDigitado.clear();
             in.CheckIn = true;
             return in;
         },
         Passes, "", S::TFoco::Nenhum},
        {"a department not chosen", S::TPasso::Departamento,
         [] {
             auto in = Sale();
             // The text and the numeric code both say -1, the state of a picker without a
             // selection, and that is refused like a missing value.
             in.Departamento = "-1";
             in.DepartamentoCodigo = -1;
             return in;
         },
         Passes, "Favor escolher um departamento!", S::TFoco::Departamento},
        {"closing without a department", S::TPasso::DepartamentoFecha,
         [] {
             auto in = Sale();
             // DepartamentoCodigo stays 1 here. The closing step looks at the text and has its own
             // wording, "informar" where the earlier check says "escolher".
             in.Departamento.clear();
             return in;
         },
         Passes, "Favor informar o departamento!", S::TFoco::Departamento},
        {"a sale whose instalments do not add up", S::TPasso::Pagamento,
         [] {
             auto in = Sale();
             // The instalments exist but their sum does not match, and that is refused with the
             // same message as a missing form.
             in.SomaConfere = false;
             return in;
         },
         Passes, "Favor escolher uma forma de pagamento!", S::TFoco::FormaPagamento},
        {"the same without the plan picker", S::TPasso::Pagamento,
         [] {
             auto in = Sale();
             in.SomaConfere = false;
             // The mismatch is still there. With the picker hidden the user could not correct it,
             // and the step lets the sale through.
             in.PlanoVisivel = false;
             return in;
         },
         Passes, "", S::TFoco::Nenhum},
        {"a stay is closed without a form", S::TPasso::Pagamento,
         [] {
             auto in = Sale();
             // Without Estadia a sale with no instalments has nothing to show for its payment; the
             // stay flag alone excuses it.
             in.Parcelas = false;
             in.Estadia = true;
             return in;
         },
         Passes, "", S::TFoco::Nenhum},
        {"a purchase without payables", S::TPasso::Pagamento,
         [] {
             auto in = Purchase();
             in.Pagar = false;
             return in;
         },
         Passes, "Favor escolher uma forma de pagamento!", S::TFoco::FormaPagamento},
        {"a purchase without a charge", S::TPasso::Pagamento,
         [] {
             auto in = Purchase();
             in.Pagar = false;
             // Pagar is false as in the row before, so it is this form of payment that makes the
             // missing payables acceptable.
             in.FormaPagamento = "NÃO GERAR COBRANÇA";
             return in;
         },
         Passes, "", S::TFoco::Nenhum},
        {"an open rental needs no form", S::TPasso::PagamentoOrcamento,
         [] {
             auto in = Sale();
             in.Orcamento = "S";
             in.Ramo = "CAÇAMBAS";
             in.FormaPagamento.clear();
             in.PlanoVisivel = false;
             return in;
         },
         Passes, "", S::TFoco::Nenhum},
        {"an open quote with instalments but no form", S::TPasso::PagamentoOrcamento,
         [] {
             // Parcelas and SomaConfere are still true from the baseline, so matching instalments
             // do not make up for an empty form on a quote.
             auto in = Sale();
             in.Orcamento = "S";
             in.FormaPagamento.clear();
             return in;
         },
         Passes, "Favor escolher uma forma de pagamento!", S::TFoco::FormaPagamento},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const S::TDecisao d = S::Decide(c.step, c.input());
        // The refusal column doubles as a flag: an empty string expects no refusal at all. A
        // mismatch ends the whole test here, because the lines below would read the wrong half of
        // the decision.
        ASSERT_EQ(d.Recusa.has_value(), *c.refusal != 0);
        if (d.Recusa) {
            EXPECT_EQ(d.Recusa->Texto, QString::fromUtf8(c.refusal));
            EXPECT_EQ(d.Recusa->Foco, c.focus);
            // A refused row is finished once its text and focus match, so its outcome column is
            // not compared.
            continue;
        }
        // Both flags are checked in each case, so a step that acts and stops at once fails
        // whichever outcome the row names.
        EXPECT_EQ(d.Age, c.outcome == Acts);
        EXPECT_EQ(d.Para, c.outcome == Stops);
    }
}

// The walk over the phases with scripted decisions: each phase's hook before its steps, the choice
// of the closing asked only once the checks passed, and the first refusal or stop ending it all.
TEST(SaleSaveSteps, TheWalkTakesThePhasesInTurnAndEndsAtTheFirstRefusalOrStop)
{
    using P = S::TPasso;
    // Only steps that can show up in an expected trace need a name. Any other one would be written
    // as "?" and break the comparison, which makes an unexpected step visible.
    const std::pair<P, const char*> names[] = {{P::LimpaPagamento, "LimpaPagamento"},
                                               {P::MarcaCliente, "MarcaCliente"},
                                               {P::Direcao, "Direcao"},
                                               {P::Cliente, "Cliente"},
                                               {P::Rateio, "Rateio"},
                                               {P::Cfop, "Cfop"},
                                               {P::Pagamento, "Pagamento"},
                                               {P::PagamentoOrcamento, "PagamentoOrcamento"}};
    auto name = [&](P p) {
        for (const auto& [step, text] : names)
            if (step == p) return QString::fromLatin1(text);
        return QStringLiteral("?");
    };
    // Indexed by the numeric value of TFase, so this order has to follow the enum. A phase
    // inserted there needs its entry at the same place here.
    const char* phases[] = {"[Marca]", "[Verificacoes]", "[Fechamento]", "[Orcamento]"};
    const struct {
        const char* name;
        bool closes;
        // The script of a row. A step in none of the three lists gets an empty decision and leaves
        // no mark in the trace, so the walk may visit more steps than the trace shows.
        std::vector<P> acts, refuses, stops;
        const char* trace;
        bool complete;
    } cases[] = {
        {"a sale closes",
         true,
         {P::LimpaPagamento, P::Rateio, P::Pagamento},
         {},
         {},
         "LimpaPagamento,[Marca],[Verificacoes],Rateio,closes?,[Fechamento],Pagamento",
         true},
        {"an open document checks its payment",
         false,
         {P::PagamentoOrcamento, P::Pagamento},
         {},
         {},
         "[Marca],[Verificacoes],closes?,[Orcamento],PagamentoOrcamento",
         true},
        {"refused at the start", true, {P::MarcaCliente}, {P::LimpaPagamento}, {}, "refused LimpaPagamento", false},
        {"refused among the checks, the later ones skipped",
         true,
         {P::MarcaCliente, P::Rateio},
         {P::Cliente},
         {},
         "[Marca],MarcaCliente,[Verificacoes],refused Cliente",
         false},
        {"a quiet stop", true, {P::Rateio}, {}, {P::Direcao}, "[Marca],[Verificacoes],stop", false},
        {"refused in the closing",
         true,
         {P::Pagamento},
         {P::Cfop},
         {},
         "[Marca],[Verificacoes],closes?,[Fechamento],refused Cfop",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList trace;
        auto has = [](const std::vector<P>& v, P p) { return std::find(v.begin(), v.end(), p) != v.end(); };
        // The callbacks are, in order, the decision, the closing question, the phase hook, the
        // refusal, the stop and the action. All but the first write to the trace, which is how
        // their relative order can be checked.
        const bool complete = S::Percorre(
            {[&](P p) {
                 S::TDecisao d;
                 d.Age = has(c.acts, p);
                 d.Para = has(c.stops, p);
                 // The step's own name serves as the message, so "refused Cliente" in the trace
                 // tells which step ended the walk.
                 if (has(c.refuses, p)) d.Recusa = S::TRecusa{name(p)};
                 return d;
             },
             [&] {
                 trace << "closes?";
                 // The answer picks the last phase: true leads to the closing and false to the
                 // open document. The open row also scripts Pagamento to act, and its absence from
                 // the trace proves that the closing steps were not visited.
                 return c.closes;
             },
             [&](S::TFase f) { trace << phases[int(f)]; }, [&](const S::TRecusa& r) { trace << "refused " + r.Texto; },
             [&] { trace << "stop"; }, [&](P p, const S::TDecisao&) { trace << name(p); }});
        // One joined string checks content, order and count together, so an extra action after a
        // refusal fails as surely as a missing one.
        EXPECT_EQ(trace.join(','), c.trace);
        EXPECT_EQ(complete, c.complete);
    }
}

TEST(SaleSaveSteps, TheDirectionAndTheCreditCarryTheirValues)
{
    // Acting is not enough for these two steps, because the caller needs the new direction and the
    // amount. 130.25 less the base of 100 gives a credit of 30.25.
    S::TEntrada in = Sale();
    in.Cfop = "1202";
    EXPECT_EQ(S::Decide(S::TPasso::Direcao, in).Valor, "ENTRADA");
    in = Purchase();
    in.Liquido = 130.25;
    in.FormaPagamento = "CRÉDITO CLIENTE";
    EXPECT_DOUBLE_EQ(S::Decide(S::TPasso::Credito, in).Credito, 30.25);
    // Only what the return adds over the total it had is credited.
    in.Liquido = 100;
    // At 100 the return equals the base, the difference is 0, and the step must not act at all
    // instead of crediting nothing.
    EXPECT_FALSE(S::Decide(S::TPasso::Credito, in).Age);
}

// The columns an acting step writes on the header, and none when it does not act.
TEST(SaleSaveSteps, TheColumnsAStepWrites)
{
    // Renders the decision's columns as "NAME=value" pairs. A null is spelled out, since clearing
    // a column and writing an empty text would otherwise look the same.
    auto columns = [](S::TPasso step, const S::TEntrada& in) {
        QStringList out;
        for (const auto& [column, value] : S::Decide(step, in).Campos.Columns())
            out << QString::fromLatin1(column) + "=" + (value.isNull() ? QString("null") : value.toString());
        return out.join(' ');
    };
    S::TEntrada in = Sale();
    in.Liquido = 120;
    // The code and the text of the form are cleared together; leaving one behind would have the
    // header name a form it no longer has.
    EXPECT_EQ(columns(S::TPasso::LimpaPagamento, in), "FORMAPGTO_CODIGO=null FORMA_PAGAMENTO=null");
    in.Inserindo = true;
    EXPECT_EQ(columns(S::TPasso::LimpaPagamento, in), "");
    in = Sale();
    in.Cfop = "1202";
    EXPECT_EQ(columns(S::TPasso::Direcao, in), "ENTRADA_SAIDA=ENTRADA");
    in = Sale();
    in.Restante = 0;
    EXPECT_EQ(columns(S::TPasso::SemCobranca, in).toStdString(), "FORMA_PAGAMENTO=NÃO GERAR COBRANÇA");
    in.FormaPagamento = "NÃO GERAR COBRANÇA";
    // The header already holds this form, so there is nothing to write and the list is empty.
    EXPECT_EQ(columns(S::TPasso::SemCobranca, in), "");
    // With this flag the same form is written again although the header already holds it.
    in.SoUmaOperacao = true;
    EXPECT_EQ(columns(S::TPasso::SemCobranca, in).toStdString(), "FORMA_PAGAMENTO=NÃO GERAR COBRANÇA");
}

TEST(SaleSaveSteps, AnAlteredSaleComparesItsTotalsAsShown)
{
    const rtl::Currency base(100);
    // 99.99 and 0 fall one cent short of the base of 100, and that is enough for BaixasPendentes.
    // The next line splits 100 into 90 and 10, which add up and give RepostaParcelas.
    EXPECT_EQ(S::Alterada(base, 99.99, 0, true, 1, true), S::TAlterada::BaixasPendentes);
    EXPECT_EQ(S::Alterada(base, 90, 10, true, 1, true), S::TAlterada::RepostaParcelas);
    // From here on the amounts match the base exactly, and each line changes just one of the last
    // three arguments. Any one of them is enough to turn the answer into Nada.
    EXPECT_EQ(S::Alterada(base, 100, 0, true, 2, true), S::TAlterada::Nada);
    EXPECT_EQ(S::Alterada(base, 100, 0, false, 1, true), S::TAlterada::Nada);
    EXPECT_EQ(S::Alterada(base, 100, 0, true, 1, false), S::TAlterada::Nada);
}

TEST(SaleSaveSteps, WhatFollowsTheCommitByKindAndMode)
{
    const struct {
        const char* name;
        // Changes only what the row is about on the common input built in the loop, so an empty
        // body means the plain sale.
        std::function<void(S::TDepois&)> set;
        const char* success;
        S::TSeguinte next;
        const char* print;
        bool nfse;
    } cases[] = {
        {"a sale stays", [](S::TDepois&) {}, "Venda Salva com Sucesso!", S::TSeguinte::Fica, "", false},
        {"a purchase starts the next one", [](S::TDepois& d) { d.Saida = false; }, "Compra Salva com Sucesso!",
         S::TSeguinte::NovaCompra, "", false},
        {"a purchase return stays",
         [](S::TDepois& d) {
             d.Saida = false;
             // The return flag is the only difference from the purchase above, and it keeps the
             // screen where it is instead of starting the next purchase.
             d.Devolucao = true;
         },
         "Compra Salva com Sucesso!", S::TSeguinte::Fica, "", false},
        {"a sale handed over for its NFC-e tells nothing", [](S::TDepois& d) { d.EmissaoFiscal = true; }, "",
         S::TSeguinte::Fica, "", false},
        {"a reservation closes the screen", [](S::TDepois& d) { d.Reserva = true; }, "", S::TSeguinte::EncerraModo, "",
         false},
        {"a hotel check-in offers its print",
         [](S::TDepois& d) {
             d.Ramo = "HOTEL";
             d.Aberto = true;
         },
         "Check-In Salvo c/ Sucesso! (SEM MOV. DE ESTOQUE)", S::TSeguinte::Fica, "Deseja imprimir o check-in agora?",
         false},
        {"a hotel check-out offers its print and the NFS-e",
         [](S::TDepois& d) {
             d.Ramo = "HOTEL";
             // Offered and still pending are separate marks. The rental row below sets only the
             // first, and its NFS-e question is not asked.
             d.NfseOferecida = d.NfsePendente = true;
         },
         "", S::TSeguinte::Fecha, "Deseja imprimir o checkout agora?", true},
        {"a rental closing with its NFS-e already sent",
         [](S::TDepois& d) {
             d.Ramo = "CAÇAMBAS";
             d.NfseOferecida = true;
         },
         "", S::TSeguinte::Fecha, "Deseja imprimir o fechamento agora?", false},
        {"a rental without a fiscal note stays",
         [](S::TDepois& d) {
             d.Ramo = "CAÇAMBAS";
             d.SemNfe = true;
         },
         "", S::TSeguinte::Fica, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, so no flag set by an earlier one can leak into the next plan.
        S::TDepois in;
        in.Ramo = "COMÉRCIO";
        in.Saida = true;
        in.IncluirVenda = true;
        c.set(in);
        const S::TPlanoDepois p = S::Depois(in);
        EXPECT_EQ(p.Sucesso, QString::fromUtf8(c.success));
        EXPECT_EQ(p.Seguinte, c.next);
        EXPECT_EQ(p.PerguntaImprimir, QString::fromUtf8(c.print));
        EXPECT_EQ(p.PerguntaNfse, c.nfse);
    }
}

TEST(SaleSaveSteps, AFailureAddsTheDatabaseCauseOnce)
{
    // The cause is already in the list of messages, so it is not added a second time. The file
    // entry takes the failure's text in capitals behind the screen's prefix.
    S::TFalha f = S::Falha("lock conflict", false, {"Erro ao gravar", "Registro em uso"}, "Registro em uso");
    EXPECT_EQ(f.Arquivo, "TcadVendaF - LOCK CONFLICT");
    EXPECT_EQ(f.Mensagens, (QStringList{"Erro ao gravar", "Registro em uso"}));
    // With no messages collected, the failure's own text becomes the only one and the cause joins
    // it after a line break. The stock flag changes the file prefix to "ESTOQUE".
    f = S::Falha("estoque negativo", true, {}, "Sem saldo");
    EXPECT_EQ(f.Arquivo, "ESTOQUE - ESTOQUE NEGATIVO");
    EXPECT_EQ(f.Mensagens, (QStringList{"estoque negativo\nSem saldo"}));
    // From the save's result: its failure is read again, its stock mark chooses the file's prefix.
    SaleDocumentSave::TResult saved;
    // The result carries its failure as an exception pointer, so the text has to be recovered from
    // the exception itself. No cause comes with it, and the message stays a single line.
    saved.Failure = std::make_exception_ptr(rtl::Exception("saldo insuficiente"));
    saved.StockFailure = true;
    f = S::Falha(saved);
    EXPECT_EQ(f.Arquivo, "ESTOQUE - SALDO INSUFICIENTE");
    EXPECT_EQ(f.Mensagens, (QStringList{"saldo insuficiente"}));
}
