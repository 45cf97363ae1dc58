/*
 * Computes the state of the rental popup menu without touching a widget: which entries are enabled
 * and what they say. MenuProjeto builds the design state from a table indexed by TEntrada.
 * MenuLocacao copies the state left by the last opening, sets the entries that depend on the
 * number of rows, then runs Linha on each row in turn. Linha overwrites the same entries every
 * time, so what remains afterwards is the last row's answer, and MenuLocacao then disables the
 * listed entries on which the rows disagreed. The rules for several rows come after that and
 * override both.
 */
#include "consoles/browser/PesqVendaLocacaoMenu.h"

namespace PesqVendaLocacao {

namespace {

// Nome is read as Latin-1 and Titulo as UTF-8, so accented text belongs only in Titulo.
struct TProjeto {
    const char* Nome;
    const char* Titulo;
    bool Ativa;
};
// In the order of TEntrada.
const TProjeto kProjeto[kEntradas] = {
    {"TituloMenu", "0 Iten(s) selecionados", true},
    {"Vercadastrodocliente1", "Ver cadastro do cliente", true},
    {"AlterarCaamba1", "Alterar Caçamba / OS", true},
    {"LocalizarTroca1", "Exibir troca", false},
    {"MenuItem1", "Informar Motorista", false},
    {"AlterarMotorista1", "Alterar Motorista", false},
    {"DesfazerMotorista1", "Desfazer Motorista", false},
    {"AvisouqueEntregou1", "Avisou que Entregou", true},
    {"ConfirmarEntrega1", "Confirmar Entrega", false},
    {"DesfazerEntrega1", "Desfazer Entrega", false},
    {"Adiarretirada1", "Alterar data Entrega/Retirada/Comissão", false},
    {"FazerRetirada1", "Fazer Retirada", false},
    {"fazertroca1", "Fazer Troca", false},
    {"DesfazerTrocaRetirada1", "Desfazer Troca/Retirada", false},
    {"AvisouqueRetirou1", "Avisou que Retirou", true},
    {"ConfirmarTrocaRetirada1", "Confirmar Troca/Retirada", false},
    {"DesfazerComfirmaodeTroca1", "Desfazer Confirmação de Troca", false},
    {"Voltarparanoprazodelocalo1", "Voltar para no prazo de locação", true},
    {"Colocarnamensalidade1", "Colocar na mensalidade", true},
    {"ransformaremCombinada1", "Transformar em Combinada", false},
    {"Adicionarnanotafiscal1", "Adicionar na nota fiscal", true},
    {"entregasparciais", "Visualizar Entregas parciais", false},
};

using E = TEntrada;

// The entries the rows decide, and those whose state must agree across the rows.
const E kPorLinha[] = {E::VerCadastro,         E::AlterarCacamba,         E::ExibirTroca,
                       E::AlterarData,         E::InformarMotorista,      E::ConfirmarEntrega,
                       E::DesfazerMotorista,   E::DesfazerEntrega,        E::FazerTroca,
                       E::FazerRetirada,       E::ConfirmarTrocaRetirada, E::DesfazerTrocaRetirada,
                       E::DesfazerConfirmacao, E::AvisouEntregou,         E::AvisouRetirou};
// A per-row entry left out of this list keeps the state of the last row, as "Confirmar
// Troca/Retirada" does.
const E kConcordancia[] = {E::InformarMotorista,   E::ConfirmarEntrega, E::DesfazerMotorista,
                           E::DesfazerEntrega,     E::FazerRetirada,    E::DesfazerTrocaRetirada,
                           E::DesfazerConfirmacao, E::AvisouEntregou,   E::AvisouRetirou};

// Statement order matters here: some entries read or switch off others set earlier in the same
// call. A caption that no branch assigns stays as the previous row or opening left it.
void Linha(TMenu& m, const TLinhaLocacao& l, bool temLinhas)
{
    auto at = [&m](E e) -> TEstadoEntrada& { return m[size_t(e)]; };
    for (E e : kPorLinha) at(e).Ativa = false;
    at(E::InformarMotorista).Titulo = QStringLiteral("Informar Motorista");
    at(E::AlterarData).Titulo =
        l.TemTamanho() ? QStringLiteral("Alterar data Entrega/Retirada") : QStringLiteral("Alterar data Entrega");

    const QString& k = l.Tipo;
    const bool ret = k == QLatin1String("RET"), ent = k == QLatin1String("ENT"), trc = k == QLatin1String("TRC");
    // The drivers count as present by name, not by code; a name of blanks is no driver.
    const bool drv1 = !l.NomeMotorista1.trimmed().isEmpty(), drv2 = !l.NomeMotorista2.trimmed().isEmpty();
    const bool x = l.Troca, t = l.Trocou, d = l.Entregou, fim = l.TemFim, r = l.Retirada, s = l.TemTamanho(),
               c = l.TemCacamba, p = l.ParceiraAberta();
    const bool confirmada = l.RetiradaConfirmada();
    // Ready to confirm: a delivery driver on a row that is not a plain withdrawal, or a pickup
    // driver on a withdrawal whose partners still run. A RET row with only the first driver and no
    // Troca gives false.
    const bool confirma = (drv1 && (x || !ret)) || (ret && drv2 && p);

    // Decided before the others: "Avisou que Retirou" reads it.
    at(E::DesfazerConfirmacao).Ativa = temLinhas && r && ret;
    at(E::DesfazerConfirmacao).Titulo =
        x ? QStringLiteral("Desfazer Confirmação de Troca") : QStringLiteral("Desfazer Confirmação de Retirada");

    at(E::VerCadastro).Ativa = temLinhas;
    at(E::AlterarCacamba).Ativa = temLinhas && c;
    at(E::ExibirTroca).Ativa = x || t;
    // Only goods already delivered lose the date entry: without a size and with Entregou it is
    // off, while a sized container keeps it after delivery.
    at(E::AlterarData).Ativa = temLinhas && !(!s && d);
    at(E::InformarMotorista).Ativa = temLinhas && !t;
    // The caption was reset to "Informar Motorista" above, so "Trocar Motorista" never carries
    // over from another row. The handlers act on this text.
    if (confirma && (((ent || trc) && drv1) || (ret && drv2))) at(E::InformarMotorista).Titulo = kTrocarMotorista;
    // An exchange whose line already ended was confirmed.
    const bool trocaConfirmada = x && fim;
    at(E::ConfirmarEntrega).Ativa = confirma && !trocaConfirmada;
    // The entry opens the delivery dialog (an exchange's when captioned so): a withdrawal is
    // confirmed by "Confirmar Troca/Retirada", so it is never captioned "Confirmar Retirada".
    if (confirma) {
        if (x) at(E::ConfirmarEntrega).Titulo = kConfirmarTroca;
        if (ret && !x) at(E::ConfirmarEntrega).Titulo = QStringLiteral("Confirmar Entrega");
        if (ent) at(E::ConfirmarEntrega).Titulo = QStringLiteral("Confirmar Entrega");
    }
    at(E::DesfazerMotorista).Ativa = (confirma && (drv1 || (ret && l.Motorista2 != 0))) ||
                                     (!confirmada && drv1 && !l.TemInicio) || (!confirmada && ret && drv2);
    // A sized item can be undone only while it has no FIM, and then only as ENT or outside an
    // exchange. Goods skip both conditions: delivered, with partners running and no confirmed
    // pickup, is enough.
    at(E::DesfazerEntrega).Ativa = !confirmada && d && p && ((!fim && (ent || (!x && !t))) || !s);
    at(E::DesfazerEntrega).Titulo = QStringLiteral("Desfazer Entrega");
    const bool fazer = !confirmada && c && s && !ret;
    at(E::FazerTroca).Ativa = fazer;
    at(E::FazerRetirada).Ativa = fazer;
    // Both confirmations can qualify at once. A RET row with a pickup driver, open partners, no
    // Troca and no Retirada enables "Confirmar Entrega" above and this entry here; the block below
    // then turns the delivery one off, so one remains.
    at(E::ConfirmarTrocaRetirada).Ativa = (!x && !fim && drv2 && c) || (ret && drv2 && !r && !trocaConfirmada);
    if (at(E::ConfirmarTrocaRetirada).Ativa) {
        if (x) at(E::ConfirmarTrocaRetirada).Titulo = kConfirmarTroca;
        // Written after the exchange caption, so a row that is both Troca and RET reads "Confirmar
        // Retirada".
        if (ret) at(E::ConfirmarTrocaRetirada).Titulo = kConfirmarRetirada;
        at(E::ConfirmarEntrega).Ativa = false;
    }
    // An unconfirmed withdrawal can be undone by itself; a row of any of the three kinds also can
    // when it carries a combination code.
    at(E::DesfazerTrocaRetirada).Ativa = (ret && !r) || ((ret || trc || ent) && l.CodCombinada != 0);
    at(E::DesfazerTrocaRetirada).Titulo = QStringLiteral("Desfazer Troca/Retirada");

    // Last: they read the entries above.
    at(E::AvisouEntregou).Ativa = !at(E::FazerRetirada).Ativa && !fim;
    at(E::AvisouEntregou).Titulo = l.AvisouEntregou ? QStringLiteral("Desfazer aviso de entrega")
                                   : trc            ? QStringLiteral("Avisou que trocou")
                                                    : QStringLiteral("Avisou que entregou");
    at(E::AvisouRetirou).Ativa = !at(E::DesfazerConfirmacao).Ativa && ret;
    at(E::AvisouRetirou).Titulo =
        l.AvisouRetirou ? QStringLiteral("Desfazer aviso de retirada") : QStringLiteral("Avisou que retirou");
}

} // namespace

TMenu MenuProjeto()
{
    TMenu m;
    for (int i = 0; i < kEntradas; ++i) m[size_t(i)] = {kProjeto[i].Ativa, QString::fromUtf8(kProjeto[i].Titulo)};
    return m;
}

QString NomeEntrada(TEntrada e) { return QString::fromLatin1(kProjeto[int(e)].Nome); }

// An empty service is not goods either, and neither is one that begins with "INFORMAR".
bool TLinhaLocacao::Mercadoria() const
{
    return !TemProdApto && !Servico.isEmpty() && !Servico.startsWith(QLatin1String("INFORMAR"));
}

TMenu MenuLocacao(const TMenu& anterior, const TEntradaMenu& e)
{
    TMenu m = anterior;
    auto at = [&m](E x) -> TEstadoEntrada& { return m[size_t(x)]; };
    const int n = int(e.Linhas.size());
    // Taken from the grid, not from Linhas: the two are separate inputs and may differ.
    const bool temLinhas = !e.GradeVazia;

    at(E::VoltarPrazo).Ativa = false;
    if (n == 1) {
        const TLinhaLocacao& l = e.Linhas.front();
        at(E::AlterarMotorista).Ativa = true;
        at(E::VoltarPrazo).Ativa = e.TrocasErradas;
        at(E::Mensalidade).Ativa = true;
        at(E::Mensalidade).Titulo =
            l.Mensalista ? QStringLiteral("&Tirar da Mensalidade") : QStringLiteral("&Colocar na Mensalidade");
    } else {
        at(E::AlterarMotorista).Ativa = false;
        at(E::Mensalidade).Ativa = false;
    }
    // The count is tested first because front() on an empty vector is undefined.
    at(E::EntregasParciais).Ativa = n == 1 && !e.Linhas.front().TemProdApto && !e.Linhas.front().Servico.isEmpty() &&
                                    e.Linhas.front().Servico.left(8) != QLatin1String("INFORMAR");
    at(E::Titulo).Titulo = QString::number(n) + QStringLiteral(" Iten(s) selecionados");

    // Each row in turn; the entries that must agree are disabled where two rows differ.
    std::array<bool, kEntradas> primeiro{}, diverge{};
    bool primeiraLinha = true;
    for (const TLinhaLocacao& l : e.Linhas) {
        Linha(m, l, temLinhas);
        for (E x : kConcordancia) {
            const size_t i = size_t(x);
            // Each later row is compared with the first, and a difference is never cleared. With
            // an ENT row that allows "Fazer Retirada" and then a RET row, the first gives true and
            // the second false, so the entry ends disabled.
            if (primeiraLinha) primeiro[i] = m[i].Ativa;
            else if (m[i].Ativa != primeiro[i]) diverge[i] = true;
        }
        primeiraLinha = false;
    }
    for (E x : kConcordancia)
        if (diverge[size_t(x)]) at(x).Ativa = false;

    at(E::TransformarCombinada).Ativa = false;
    if (n > 1) {
        // The last row decides, the same row whose "Fazer Troca" state is standing at this point.
        const bool comb = e.Linhas.back().Comb();
        at(E::TransformarCombinada).Ativa = true;
        at(E::AlterarCacamba).Ativa = false;
        at(E::ExibirTroca).Ativa = false;
        at(E::AlterarData).Ativa = false;
        if (!comb) at(E::FazerTroca).Ativa = false;
        if (comb) at(E::ConfirmarEntrega).Ativa = false;
    }
    at(E::AdicionarNota).Ativa = true;
    return m;
}

} // namespace PesqVendaLocacao
