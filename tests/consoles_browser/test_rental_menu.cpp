// The rental menu's state on each opening, as a function of the selected rows.
#include "consoles/browser/PesqVendaLocacao.h"
#include "consoles/browser/PesqVendaLocacaoMenu.h"

#include <gtest/gtest.h>

#include <optional>

using namespace PesqVendaLocacao;
using E = TEntrada;

namespace {

// A container at the customer's: delivered by a driver, running.
TLinhaLocacao Cacamba()
{
    // The other row builders copy this row and change a few fields, so a different default here
    // moves many cases of the table below. Fields not set here keep the defaults of TLinhaLocacao.
    TLinhaLocacao l;
    l.Referencia = 300;
    l.Item = 1;
    l.Tipo = "ENT";
    l.Tamanho = "5M";
    l.Servico = "CAÇAMBA 12";
    l.TemProdApto = true;
    l.ProdApto = 12;
    l.TemCacamba = true;
    l.NomeMotorista1 = "JOAO";
    l.Motorista1 = 9;
    l.Entregou = true;
    l.TemInicio = true;
    return l;
}
TLinhaLocacao SemMotorista()
{
    TLinhaLocacao l = Cacamba();
    l.NomeMotorista1.clear();
    // Code 0 means no driver, as it does for FiltroMotoristas. Name and code are cleared together
    // so that the row does not contradict itself.
    l.Motorista1 = 0;
    l.Entregou = false;
    l.TemInicio = false;
    l.TemCacamba = false;
    return l;
}
TLinhaLocacao Mercadoria()
{
    TLinhaLocacao l = Cacamba();
    // Goods differ from a container by having no size and by the two flags being off. The 12
    // copied into ProdApto stays where it is.
    l.Tamanho.clear();
    l.TemProdApto = false;
    l.TemCacamba = false;
    l.Servico = "2 UN - AREIA";
    return l;
}
TLinhaLocacao RetiradaConfirmada(bool troca)
{
    TLinhaLocacao l = Cacamba();
    l.Tipo = "RET";
    // The second driver is the one who picks the container up; JOAO, who delivered it, remains the
    // first.
    l.NomeMotorista2 = "PEDRO";
    l.Motorista2 = 8;
    l.TemFim = true;
    l.Retirada = true;
    // This flag decides whether the undo entry speaks of "Retirada" or of "Troca".
    l.Troca = troca;
    return l;
}
TLinhaLocacao Comb(TLinhaLocacao l, bool parceiraComFim)
{
    // The row arrives by value, so any builder's result can be turned into a combined one without
    // touching the original. The parameter says whether a partner row has already ended.
    l.Combinada = "COMB";
    l.CodCombinada = 7;
    l.ParceiraComFim = parceiraComFim;
    return l;
}
// A withdrawal already picked up but not ended, of a combination (its confirmation hangs on the
// partners).
TLinhaLocacao RetiradaComb(bool parceiraComFim)
{
    // Unlike RetiradaConfirmada, TemFim stays unset here. Whether the delivery can be confirmed
    // then depends on the partner: on while it runs, off once it has ended.
    TLinhaLocacao l = Comb(Cacamba(), parceiraComFim);
    l.Tipo = "RET";
    l.TemCacamba = false;
    l.NomeMotorista2 = "PEDRO";
    l.Motorista2 = 8;
    l.Retirada = true;
    return l;
}

// Computes the menu for the given selection. Without a third argument it starts from the project's
// own menu, so one case cannot influence another; passing an earlier result shows what survives
// from one opening to the next.
TMenu Abre(const std::vector<TLinhaLocacao>& linhas, bool trocasErradas = false, TMenu anterior = MenuProjeto())
{
    TEntradaMenu e;
    e.Linhas = linhas;
    e.TrocasErradas = trocasErradas;
    e.GradeVazia = linhas.empty();
    return MenuLocacao(anterior, e);
}

// A case lists only the entries it is about, and entries left out are not checked. Ativas holds
// the expected enabled states, Titulos the expected captions.
struct TCaso {
    const char* Nome;
    std::vector<TLinhaLocacao> Linhas;
    std::vector<std::pair<E, bool>> Ativas;
    std::vector<std::pair<E, QString>> Titulos;
};

} // namespace

// The order of the rows in a case matters. Three rows with the combined one last give FazerTroca
// on and ConfirmarEntrega off; with the combined one first it is the reverse. DesfazerMotorista,
// in contrast, is off for a mixed pair in either order.
TEST(RentalMenu, EnablingAndCaptionsFollowTheSelectedRows)
{
    const TCaso casos[] = {
        {"monthly row",
         {[] {
             // Being on the plan changes the caption of Mensalidade but not its state: the entry
             // is enabled here and for the plain row below.
             TLinhaLocacao l = Cacamba();
             l.Mensalista = true;
             return l;
         }()},
         {{E::Mensalidade, true}, {E::AlterarMotorista, true}, {E::TransformarCombinada, false}},
         {{E::Mensalidade, "&Tirar da Mensalidade"}, {E::Titulo, "1 Iten(s) selecionados"}}},
        {"one plain row",
         {Cacamba()},
         {{E::Mensalidade, true}, {E::DesfazerEntrega, true}, {E::FazerTroca, true}, {E::AvisouEntregou, false}},
         {{E::Mensalidade, "&Colocar na Mensalidade"},
          {E::InformarMotorista, "Trocar Motorista"},
          {E::ConfirmarEntrega, "Confirmar Entrega"},
          {E::AlterarData, "Alterar data Entrega/Retirada"}}},
        {"two rows",
         {Cacamba(), Cacamba()},
         {{E::Mensalidade, false}, {E::AlterarMotorista, false}, {E::TransformarCombinada, true}},
         {{E::Titulo, "2 Iten(s) selecionados"}}},
        {"with a driver then without", {Cacamba(), SemMotorista()}, {{E::DesfazerMotorista, false}}, {}},
        {"without a driver then with", {SemMotorista(), Cacamba()}, {{E::DesfazerMotorista, false}}, {}},
        {"the driver's row alone", {Cacamba()}, {{E::DesfazerMotorista, true}}, {}},
        {"delivered goods",
         {Mercadoria()},
         {{E::AlterarData, false}, {E::DesfazerEntrega, true}, {E::EntregasParciais, true}},
         {{E::AlterarData, "Alterar data Entrega"}}},
        {"delivered goods, partners ended",
         {Comb(Mercadoria(), true)},
         {{E::AlterarData, false}, {E::DesfazerEntrega, false}},
         {}},
        {"confirmed withdrawal",
         {RetiradaConfirmada(false)},
         {{E::DesfazerConfirmacao, true},
          {E::AvisouRetirou, false},
          {E::DesfazerEntrega, false},
          {E::FazerTroca, false},
          {E::FazerRetirada, false}},
         {{E::DesfazerConfirmacao, "Desfazer Confirmação de Retirada"}}},
        {"confirmed exchange",
         {RetiradaConfirmada(true)},
         {{E::DesfazerConfirmacao, true}, {E::AvisouRetirou, false}, {E::DesfazerEntrega, false}},
         {{E::DesfazerConfirmacao, "Desfazer Confirmação de Troca"}}},
        {"combined, partner running", {Comb(Cacamba(), false)}, {{E::DesfazerEntrega, true}}, {}},
        {"combined, partner ended", {Comb(Cacamba(), true)}, {{E::DesfazerEntrega, false}}, {}},
        {"combined withdrawal, partner running",
         {RetiradaComb(false)},
         {{E::ConfirmarEntrega, true}},
         {{E::ConfirmarEntrega, "Confirmar Entrega"}}},
        {"exchange already confirmed",
         {[] {
             // Trocou marks the exchange as done, which turns both confirmations off. The pickup
             // handed to a driver, further down, has an end and a second driver as well but no
             // Trocou, and its confirmation is on.
             TLinhaLocacao l = Cacamba();
             l.Tipo = "RET";
             l.Troca = true;
             l.Trocou = true;
             l.TemFim = true;
             l.NomeMotorista2 = "PEDRO";
             l.Motorista2 = 8;
             return l;
         }()},
         {{E::ConfirmarTrocaRetirada, false}, {E::ConfirmarEntrega, false}},
         {}},
        {"combined withdrawal, partner ended", {RetiradaComb(true)}, {{E::ConfirmarEntrega, false}}, {}},
        {"three rows ending combined",
         {Cacamba(), Cacamba(), Comb(Cacamba(), false)},
         {{E::TransformarCombinada, true},
          {E::FazerTroca, true},
          {E::ConfirmarEntrega, false},
          {E::AlterarCacamba, false},
          {E::AlterarData, false}},
         {{E::Titulo, "3 Iten(s) selecionados"}}},
        {"three rows ending plain",
         {Comb(Cacamba(), false), Cacamba(), Cacamba()},
         {{E::TransformarCombinada, true}, {E::FazerTroca, false}, {E::ConfirmarEntrega, true}},
         {}},
        {"pickup handed to a driver",
         {[] {
             // The driver has already reported the pickup, so AvisouRetirou stays enabled and its
             // caption offers to undo the report.
             TLinhaLocacao l = Cacamba();
             l.Tipo = "RET";
             l.TemFim = true;
             l.NomeMotorista2 = "PEDRO";
             l.Motorista2 = 8;
             l.AvisouRetirou = true;
             return l;
         }()},
         {{E::ConfirmarTrocaRetirada, true}, {E::ConfirmarEntrega, false}, {E::AvisouRetirou, true}},
         {{E::ConfirmarTrocaRetirada, "Confirmar Retirada"},
          {E::AvisouRetirou, "Desfazer aviso de retirada"},
          {E::InformarMotorista, "Trocar Motorista"}}},
        {"exchange to deliver, not yet",
         {[] {
             // Type TRC changes the report's wording to "Avisou que trocou". With no first driver,
             // the driver entry says "Informar" where a row with a driver says "Trocar".
             TLinhaLocacao l = SemMotorista();
             l.Tipo = "TRC";
             return l;
         }()},
         {{E::AvisouEntregou, true}, {E::ConfirmarEntrega, false}, {E::InformarMotorista, true}},
         {{E::AvisouEntregou, "Avisou que trocou"}, {E::InformarMotorista, "Informar Motorista"}}},
    };
    for (const TCaso& c : casos) {
        // All cases fail on the same few lines, so the trace names the one that did.
        SCOPED_TRACE(c.Nome);
        const TMenu m = Abre(c.Linhas);
        // The enumerator's value is the entry's index in the menu, so the order of TEntrada and
        // that of TMenu must stay the same.
        for (const auto& [e, ativa] : c.Ativas) EXPECT_EQ(m[size_t(e)].Ativa, ativa) << NomeEntrada(e).toStdString();
        for (const auto& [e, titulo] : c.Titulos)
            EXPECT_EQ(m[size_t(e)].Titulo, titulo) << NomeEntrada(e).toStdString();
        // Adding a note is possible in every case of the table, whatever is selected.
        EXPECT_TRUE(m[size_t(E::AdicionarNota)].Ativa);
    }
}

TEST(RentalMenu, WrongExchangesAndAnEmptyGrid)
{
    // VoltarPrazo needs both wrong exchanges and a single selected row. Each of the next two lines
    // takes one of these away, and the entry goes off.
    EXPECT_TRUE(Abre({Cacamba()}, true)[size_t(E::VoltarPrazo)].Ativa);
    EXPECT_FALSE(Abre({Cacamba()}, false)[size_t(E::VoltarPrazo)].Ativa);
    EXPECT_FALSE(Abre({Cacamba(), Cacamba()}, true)[size_t(E::VoltarPrazo)].Ativa);

    // No row: the per-row entries keep what the last opening left, captions included.
    const TMenu antes = Abre({RetiradaConfirmada(true)});
    const TMenu vazio = Abre({}, false, antes);
    // The whole entry is compared, so the caption "Desfazer Confirmação de Troca" of the earlier
    // row has to survive along with the enabled state.
    EXPECT_EQ(vazio[size_t(E::DesfazerConfirmacao)], antes[size_t(E::DesfazerConfirmacao)]);
    EXPECT_EQ(vazio[size_t(E::Titulo)].Titulo, "0 Iten(s) selecionados");
    // Not everything is carried over: the title is counted anew as 0, and these two entries are
    // off without a row.
    EXPECT_FALSE(vazio[size_t(E::AlterarMotorista)].Ativa);
    EXPECT_FALSE(vazio[size_t(E::EntregasParciais)].Ativa);
    // A caption no rule sets stays: "Confirmar Troca/Retirada" of a row where it is off.
    TMenu troca = antes;
    // The caption is changed in a copy of the earlier menu, so finding it again after the next
    // opening shows that it came from there and not from a rule.
    troca[size_t(E::ConfirmarTrocaRetirada)].Titulo = "Confirmar Troca";
    EXPECT_EQ(Abre({Cacamba()}, false, troca)[size_t(E::ConfirmarTrocaRetirada)].Titulo, "Confirmar Troca");
}

TEST(RentalMenu, DialogTextsFromTheRow)
{
    TLinhaLocacao l = Cacamba();
    // The second argument chooses between "ENTREGA DE" and "TROCA DE"; the rest is the row's
    // service text.
    EXPECT_EQ(TituloEntrega(l, false), "ENTREGA DE CAÇAMBA 12");
    // This text asks for a number and names no container, so the title falls back to "CAÇAMBA" and
    // the size, here 5M. An empty service does the same.
    l.Servico = "INFORMAR Nº";
    EXPECT_EQ(TituloEntrega(l, true), "TROCA DE CAÇAMBA 5M");
    l.Servico.clear();
    EXPECT_EQ(TituloEntrega(l, false), "ENTREGA DE CAÇAMBA 5M");
    // Digits and letter are separated whichever comes first: 123A gives 123 and A, B45 gives 45
    // and B. Empty input gives two empty parts.
    EXPECT_EQ(SeparaOs("123A"), qMakePair(QString("123"), QString("A")));
    EXPECT_EQ(SeparaOs("B45"), qMakePair(QString("45"), QString("B")));
    EXPECT_EQ(SeparaOs(""), qMakePair(QString(), QString()));
    EXPECT_EQ(FiltroMotoristas(0), "(FUNC_STATUS = 'ATIVO' AND FUNC_TRANSPORTADOR_SN='S')");
    // The driver already on the row is added with OR, so he stays in the list even when he is no
    // longer active or no longer a transporter. Code 0 adds nothing.
    EXPECT_EQ(FiltroMotoristas(9), "(FUNC_STATUS = 'ATIVO' AND FUNC_TRANSPORTADOR_SN='S') OR COD_FUNCIONARIO=9");
}
