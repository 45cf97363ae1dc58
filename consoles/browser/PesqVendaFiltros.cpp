/*
 * Creates the browser's filter widgets, keeps them consistent with one another and copies their
 * state into the search options. A change in a widget reaches a handler, which adjusts the related
 * widgets and then asks the browser, through the callbacks in ligacao_, to search now or a moment
 * later. Two shared flags control this: semEventos_ silences the handlers that test it while code
 * changes widgets, and GrupoAtivo holds back the search that a status box would start. The
 * constructor makes the first group of widgets; CriaPeriodo makes the rest and connects the
 * handlers, so it must run before the other methods are used.
 */
#include "consoles/browser/PesqVendaFiltros.h"

#include "consoles/browser/PesqVendaDados.h"
#include "consoles/browser/PesqVendaMotoristas.h"
#include "consoles/reports/BuscaSuporte.h"
#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

using namespace PesqVendaRules;

namespace {

// The order is the index of cbEstados, and so of EstadosLocacao in the options; moving a caption
// changes what its box filters.
const char* const kEstados[] = {"Aguard.Inf.Mot.",    "Com motorista", "Dentro do prazo", "Locação Vencida",
                                "Ag.Inf.Mot.Retirar", "Com Produtos",  "Sem Produtos"};

// Holds a flag for a scope.
struct TSegura {
    // Remembers the earlier value and gives it back at the end of the scope, even on an exception.
    // Nested holds therefore unwind correctly, which setting the flag to true at the end would not
    // do.
    TSegura(bool& b, bool valor) : b_(b), antes_(b) { b = valor; }
    ~TSegura() { b_ = antes_; }
    bool& b_;
    bool antes_;
};

} // namespace

TPesqVendaFiltros::TPesqVendaFiltros(QWidget* dono, TDatabase& db, TLigacao ligacao)
    : dono_(dono), db_(db), ligacao_(std::move(ligacao))
{
    // No handler is connected in the constructor, so setting these initial states starts no
    // search.
    auto check = [dono](const char* name, const QString& caption, int x, int y, int w, bool checked) {
        auto* c = new TCheckBox(dono);
        c->SetName(QLatin1String(name));
        c->SetCaption(caption);
        c->SetBounds(x, y, w, 20);
        c->SetChecked(checked);
        return c;
    };
    auto combo = [dono](const char* name, const QStringList& items, int x, int y, int w) {
        auto* c = new TComboBox(dono);
        c->SetName(QLatin1String(name));
        c->SetStyle(csDropDownList);
        for (const QString& i : items) c->Items().Add(i);
        // Starts on the first item, so the index read later is not -1.
        c->SetItemIndex(0);
        c->SetBounds(x, y, w, 24);
        return c;
    };
    // The status boxes have no caption until Aparencia gives them one for the mode.
    for (int i = 0; i < 7; ++i)
        cbStatus[size_t(i)] =
            check(qPrintable(QStringLiteral("cbStatus%1").arg(i + 1)), QString(), 820, 10 + 22 * i, 170, true);
    cbTrocasErradas = check("cbTrocasErradas", QStringLiteral(" Trocas Erradas"), 820, 168, 170, false);
    cbItensVendidos = check("cbItensVendidos", QStringLiteral("Pesq. nos itens vendidos"), 520, 12, 180, false);
    cbAgrupar = check("cbAgrupar", QStringLiteral("Agrupar produtos"), 700, 12, 115, false);
    cbExtra = check("cbExtra", QStringLiteral("  Fatura Locação"), 820, 190, 170, false);
    cbExcluidas = check("cbExcluidas", QStringLiteral("Excluídas"), 820, 212, 85, false);
    cbNaoExcluidas = check("cbNaoExcluidas", QStringLiteral("Não Exclu."), 905, 212, 85, true);
    cbVaiSped = check("cbVaiSped", QStringLiteral("Vai p/ SPED"), 820, 234, 170, false);
    cbTodosOsDias = check("cbTodosOsDias", QStringLiteral("Todos os dias"), 820, 256, 170, true);
    cbDirecao = combo("cbDirecao", {QStringLiteral("Entradas/Devoluções"), QStringLiteral("Saídas")}, 820, 280, 170);
    // Index 0 means entries and 1 exits. The combo is hidden, but MontaArvore still reads its
    // index, so it has to be kept right.
    cbDirecao->SetItemIndex(1);
    cbDirecao->SetVisible(false);
    cbTipoLocacao = combo("cbTipoLocacao",
                          {QStringLiteral("Todas"), QStringLiteral("Troca"), QStringLiteral("Retirada"),
                           QStringLiteral("Entrega"), QStringLiteral("Ent/Troca")},
                          820, 306, 170);
    cbTamanho = combo("cbTamanho", {QStringLiteral("TODOS")}, 820, 332, 170);
    cbFiltrarPor = combo("cbFiltrarPor",
                         {QStringLiteral("Todos"), QStringLiteral("Entrega"), QStringLiteral("Retirada"),
                          QStringLiteral("Troca"), QStringLiteral("Passou Ent."), QStringLiteral("Pass.Retirar")},
                         820, 358, 170);
    edtPeriodo = new TEdit(dono);
    edtPeriodo->SetName(QStringLiteral("edtPeriodo"));
    edtPeriodo->SetBounds(820, 384, 170, 24);
    edtFormaPgto = new TEdit(dono);
    edtFormaPgto->SetName(QStringLiteral("edtFormaPgto"));
    edtFormaPgto->SetCharCase(ecUpperCase);
    edtFormaPgto->SetBounds(820, 410, 170, 24);
    tvMeses = new TTreeView(dono);
    tvMeses->SetName(QStringLiteral("tvMeses"));
    tvMeses->SetBounds(820, 440, 170, 130);
}

void TPesqVendaFiltros::CriaPeriodo()
{
    auto check = [this](const QString& name, const QString& caption, int x, int y, int w, bool checked) {
        auto* c = new TCheckBox(dono_);
        c->SetName(name);
        c->SetCaption(caption);
        c->SetBounds(x, y, w, 20);
        c->SetChecked(checked);
        return c;
    };
    auto edit = [this](const char* name, int x, int y, int w) {
        auto* e = new TEdit(dono_);
        e->SetName(QLatin1String(name));
        e->SetBounds(x, y, w, 24);
        return e;
    };
    // The radios have no caption: each stands at the same height as the status box of its index,
    // which it selects alone.
    for (int i = 0; i < 7; ++i) {
        auto* r = new TRadioButton(dono_);
        r->SetName(QStringLiteral("rbPreset%1").arg(i + 1));
        r->SetBounds(1000, 10 + 22 * i, 20, 20);
        rbPreset[size_t(i)] = r;
    }
    cbFiltro = check(QStringLiteral("cbFiltro"), QStringLiteral("Filtro"), 1024, 10, 80, true);
    cbIncremental = check(QStringLiteral("cbIncremental"), QStringLiteral("Incremental"), 1024, 32, 110, false);
    edtData1 = edit("edtData1", 1000, 170, 80);
    edtData2 = edit("edtData2", 1100, 170, 80);
    auto* a = new TLabel(dono_);
    a->SetCaption(QStringLiteral("a"));
    a->SetBounds(1084, 174, 12, 18);
    btnOk = new TButton(dono_);
    btnOk->SetName(QStringLiteral("btnOk"));
    btnOk->SetCaption(QStringLiteral("OK"));
    btnOk->SetBounds(1000, 196, 60, 26);
    Calendario = new TMonthCalendar(dono_);
    Calendario->SetName(QStringLiteral("Calendario"));
    Calendario->SetBounds(1000, 226, 190, 150);
    for (int i = 0; i < 7; ++i)
        cbEstados[size_t(i)] = check(QStringLiteral("cbEstado%1").arg(i + 1), QString::fromUtf8(kEstados[i]), 1000,
                                     380 + 20 * i, 190, true);
    // Comes last because the handlers use widgets from both groups, and because the initial values
    // above must not fire them.
    Liga();
}

void TPesqVendaFiltros::Liga()
{
    for (size_t i = 0; i < 7; ++i) {
        cbStatus[i]->OnClick = [this](TObject*) { StatusClick(); };
        rbPreset[i]->OnClick = [this, i](TObject*) {
            // A radio that loses the choice may also report a change, so only the checked one goes
            // on. The boxes are then changed in silence and a single search follows, instead of
            // one for each box.
            if (semEventos_ || !rbPreset[i]->Checked()) return;
            GrupoAtivo = false;
            semEventos_ = true;
            for (size_t k = 0; k < 7; ++k) cbStatus[k]->SetChecked(k == i);
            // Must stay inside the silent stretch: its own handler would otherwise clear the
            // status box just chosen.
            cbFiltro->SetChecked(false);
            semEventos_ = false;
            GrupoAtivo = true;
            ligacao_.Pesquisa();
        };
    }
    cbFiltro->OnClick = [this](TObject*) {
        if (semEventos_) return;
        GrupoAtivo = false;
        // The box works as a master switch: checked it marks all seven status boxes, unchecked it
        // clears them, and either way one search follows.
        const bool todas = cbFiltro->Checked();
        semEventos_ = true;
        for (TCheckBox* box : cbStatus) box->SetChecked(todas);
        semEventos_ = false;
        GrupoAtivo = true;
        ligacao_.Pesquisa();
    };
    // These boxes share one handler, which looks at the state of cbTodosOsDias whichever of them
    // was clicked.
    for (TCheckBox* box : {cbTodosOsDias, cbAgrupar, cbExtra, cbVaiSped})
        box->OnClick = [this](TObject*) { TodosOsDiasClick(); };
    for (TEdit* e : {edtData1, edtData2})
        e->OnChange = [this](TObject*) {
            if (!semEventos_) cbTodosOsDias->SetChecked(false);
        };
    btnOk->OnClick = [this](TObject*) { PeriodoOk(); };
    Calendario->OnChange = [this](TObject*) {
        // A day picked in the calendar becomes the period directly, without passing through
        // edtData1 and edtData2. The box is unchecked in silence so that its handler does not move
        // the focus.
        edtPeriodo->SetText(rtl::DateTimeToQDate(Calendario->Date()).toString(QStringLiteral("dd/MM/yyyy")));
        semEventos_ = true;
        cbTodosOsDias->SetChecked(false);
        semEventos_ = false;
        ligacao_.Pesquisa();
    };
    tvMeses->OnChange = [this](TObject*) {
        if (semEventos_) return;
        ligacao_.Pesquisa();
    };
    tvMeses->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        // Enter is consumed only when the focus really moved; otherwise the key goes on to its
        // normal handling.
        if (key == VK_RETURN && ligacao_.FocoNaGrade()) key = 0;
    };
    edtFormaPgto->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_RETURN && ligacao_.FocoNaPesquisa()) key = 0;
    };
    cbTamanho->OnChange = [this](TObject*) { ligacao_.Pesquisa(); };
    // The rental state boxes, the cancelled boxes and the date choice search a moment later.
    cbTipoLocacao->OnChange = [this](TObject*) {
        // The guard lets DoContador change this combo without asking for a search.
        if (!semEventos_) ligacao_.PesquisaDepois();
    };
    for (TCheckBox* box : cbEstados) box->OnClick = [this](TObject*) { LegendaClick(false); };
    cbExcluidas->OnClick = [this](TObject*) { LegendaClick(false); };
    cbNaoExcluidas->OnClick = [this](TObject*) { LegendaClick(true); };
    // " Filtrar por data de: " searches again at once when the search text holds a date.
    cbFiltrarPor->OnChange = [this](TObject*) {
        if (!semEventos_ && ligacao_.Texto().contains(u'/')) ligacao_.Pesquisa();
    };
}

void TPesqVendaFiltros::Preenche(TOpcoes& o) const
{
    // Reads the widgets as they stand, hidden ones included, so whoever hides a filter must also
    // clear it if it should not count.
    for (int i = 0; i < 7; ++i) o.Status[size_t(i)] = cbStatus[size_t(i)]->Checked();
    o.TrocasErradas = cbTrocasErradas->Checked();
    o.ItensVendidos = cbItensVendidos->Checked();
    o.ExtraMarcada = cbExtra->Checked();
    // The meaning of this box is taken from its caption, which DaEmpresa may change. Editing one
    // of those texts can therefore change the filter, not just the label.
    o.Extra = CaixaExtraDe(cbExtra->Caption());
    // A combo with nothing selected gives -1, which is raised to 0, "Todas".
    o.TipoLocacao = TTipoLocacao(qMax(0, cbTipoLocacao->ItemIndex()));
    o.Tamanho = cbTamanho->Text();
    o.FiltrarPor = DataLocacaoDe(cbFiltrarPor->ItemIndex());
    o.Periodo = edtPeriodo->Text();
    o.Excluidas = cbExcluidas->Checked();
    o.NaoExcluidas = cbNaoExcluidas->Checked();
    o.VaiSped = cbVaiSped->Checked();
    // Asks whether the tree would show inside its owner, so the answer holds even before the
    // window itself is on screen.
    o.Arvore.Visivel = tvMeses->isVisibleTo(dono_);
    o.Arvore.TemNos = tvMeses->Count() > 0;
    o.Arvore.NoSelecionado = tvMeses->Selected() != nullptr;
    // Without a selected node the text already in the options is left alone.
    if (tvMeses->Selected()) o.Arvore.TextoNo = tvMeses->Selected()->Text();
    o.Arvore.TodosOsDias = cbTodosOsDias->Checked();
    o.FormaPagamento = edtFormaPgto->Text();
    for (size_t i = 0; i < 7; ++i) o.EstadosLocacao[i] = cbEstados[i]->Checked();
}

void TPesqVendaFiltros::Aparencia(const TAparencia& a, bool compra)
{
    for (size_t i = 0; i < 7; ++i) cbStatus[i]->SetCaption(a.Status[i]);
    cbDirecao->Items().Clear();
    for (const QString& d : a.Direcao) cbDirecao->Items().Add(d);
    // The index is set after refilling, since clearing the list loses the selection.
    cbDirecao->SetItemIndex(compra ? 0 : 1);
    tvMeses->SetVisible(!a.Especial);
    for (TCheckBox* box : cbEstados) box->SetVisible(a.Locacao);
    for (QWidget* w : std::initializer_list<QWidget*>{cbTrocasErradas, cbTipoLocacao, cbTamanho})
        w->setVisible(a.Locacao);
    cbAgrupar->SetCaption(a.Agrupar);
}

void TPesqVendaFiltros::DaEmpresa(TModo modo, const QString& ramo, bool aprovarAPrazo)
{
    // Has to run after Aparencia, which writes the status captions again and would replace the
    // ones given here to a clothes shop.
    if (modo == TModo::Locacao) cbExcluidas->SetChecked(false);
    if (ramo == QLatin1String("CELULAR")) cbExtra->SetCaption(QStringLiteral("  OS de celulares"));
    // Tested after the branch of business, so this caption wins when both conditions hold.
    if (aprovarAPrazo) cbExtra->SetCaption(QStringLiteral("  Não Aprovado"));
    if (ramo == QLatin1String("LOJA DE ROUPA")) {
        const char* nomes[] = {"  Vendas",    "  Condicionais", "  Vendas Externas", "  Orçam. Externos",
                               "  Venda PDV", "  NF-e Emitida", "  NF-e Pendente"};
        for (int i = 0; i < 7; ++i) cbStatus[size_t(i)]->SetCaption(QString::fromUtf8(nomes[i]));
    }
}

void TPesqVendaFiltros::SemPesquisa(const std::function<void()>& marca)
{
    // With GrupoAtivo off, a status box changed by the callback still updates cbFiltro through
    // StatusClick but does not start a search.
    const TSegura segura(GrupoAtivo, false);
    marca();
}

void TPesqVendaFiltros::MarcaStatus(std::optional<size_t> so)
{
    SemPesquisa([&] {
        // Without an index all seven are checked; with 2, only the third stays checked.
        for (size_t i = 0; i < cbStatus.size(); ++i) cbStatus[i]->SetChecked(!so || i == *so);
    });
}

void TPesqVendaFiltros::MarcaFiltro()
{
    SemPesquisa([this] { cbFiltro->SetChecked(true); });
}

// Checking a radio that was not chosen runs its handler, which sets the status boxes and searches;
// one already chosen changes nothing.
void TPesqVendaFiltros::Escolhe(size_t k) { rbPreset[k]->SetChecked(true); }

bool TPesqVendaFiltros::Escolhida(size_t k) const { return rbPreset[k]->Checked(); }

void TPesqVendaFiltros::TodosOsDias() { cbTodosOsDias->SetChecked(true); }

void TPesqVendaFiltros::DaDirecao(bool compra, bool especial)
{
    // The SPED box belongs to purchases. For sales it is hidden and also unchecked, because
    // Preenche reads hidden boxes too.
    cbVaiSped->SetVisible(compra);
    if (compra) return;
    cbVaiSped->SetChecked(false);
    if (especial) cbExcluidas->SetChecked(false);
}

void TPesqVendaFiltros::Agrupa(bool agrupar)
{
    // The box is hidden but goes on holding the choice, which Agrupado and Preenche read from it.
    cbAgrupar->SetChecked(agrupar);
    cbAgrupar->SetVisible(false);
}

bool TPesqVendaFiltros::Agrupado() const { return cbAgrupar->Checked(); }

bool TPesqVendaFiltros::Incremental() const { return cbIncremental->Checked(); }

bool TPesqVendaFiltros::TrocasErradas() const { return cbTrocasErradas->Checked(); }

void TPesqVendaFiltros::SoOPrimeiro(const QDate& hoje)
{
    // The first option is chosen whether or not its radio was already set (a radio set again
    // fires nothing).
    semEventos_ = true;
    GrupoAtivo = false;
    rbPreset[0]->SetChecked(true);
    for (size_t k = 0; k < cbStatus.size(); ++k) cbStatus[k]->SetChecked(k == 0);
    cbFiltro->SetChecked(false);
    // Limits the period to the given day. Nothing here searches, since both flags are off until
    // the end, so the caller has to start the search.
    edtPeriodo->SetText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    cbTodosOsDias->SetChecked(false);
    GrupoAtivo = true;
    semEventos_ = false;
}

void TPesqVendaFiltros::DoContador(bool retiradas)
{
    namespace L = PesqVendaLocacao;
    // The present states are copied before any box is changed, because the new ones are worked out
    // from the full set. The changes are silent and leave the search to the caller.
    std::array<bool, 7> atuais{};
    for (size_t i = 0; i < cbEstados.size(); ++i) atuais[i] = cbEstados[i]->Checked();
    const std::array<bool, 7> novos = L::EstadosDoContador(atuais);
    semEventos_ = true;
    for (size_t i = 0; i < cbEstados.size(); ++i) cbEstados[i]->SetChecked(novos[i]);
    cbTipoLocacao->SetItemIndex(int(L::TipoDoContador(retiradas)));
    semEventos_ = false;
}

void TPesqVendaFiltros::StatusClick()
{
    if (semEventos_) return;
    // Keeps cbFiltro equal to "all seven are checked". Unchecking one box of a full set makes this
    // false, so cbFiltro is unchecked too; done without the flag, its handler would clear the
    // other six boxes.
    const bool todas = std::all_of(cbStatus.begin(), cbStatus.end(), [](TCheckBox* b) { return b->Checked(); });
    if (cbFiltro->Checked() != todas) {
        semEventos_ = true;
        cbFiltro->SetChecked(todas);
        semEventos_ = false;
    }
    // Off while MarcaStatus changes the boxes in a row, so that each one does not search.
    if (GrupoAtivo) ligacao_.Pesquisa();
}

void TPesqVendaFiltros::TodosOsDiasClick()
{
    if (semEventos_) return;
    if (cbTodosOsDias->Checked()) {
        // Clearing the dates would otherwise fire their OnChange, which unchecks this very box.
        semEventos_ = true;
        edtData1->Clear();
        edtData2->Clear();
        semEventos_ = false;
        edtPeriodo->Clear();
        ligacao_.Pesquisa();
    } else {
        // Unchecking alone gives no new period, so nothing is searched yet; the focus goes to
        // where the user can type.
        ligacao_.FocoNaPesquisa();
    }
}

void TPesqVendaFiltros::PeriodoOk()
{
    using R = TPeriodoOk::TResultado;
    // The qualified name reaches the rule of the same name, which parses the two dates; this
    // method only acts on its verdict. Two empty fields drop the period and search, while a
    // refused pair leaves the last accepted period and the results untouched.
    const TPeriodoOk r = PesqVendaRules::PeriodoOk(edtData1->Text(), edtData2->Text());
    switch (r.Resultado) {
    case R::Vazio:
        edtPeriodo->Clear();
        ligacao_.Pesquisa();
        return;
    case R::Invalido1:
    case R::Invalido2:
        MessageDlg(QStringLiteral("Data inválida!"), mtWarning, {mbOK}, QStringLiteral("Atenção"));
        // Focus returns to the field that was refused, but only if it can take it.
        if (TEdit* e = r.Resultado == R::Invalido1 ? edtData1 : edtData2; e->CanFocus()) e->SetFocus();
        return;
    case R::Invertido:
        MessageDlg(QStringLiteral("Data final deve ser maior ou igual a data inicial!"), mtWarning, {mbOK},
                   QStringLiteral("Atenção"));
        if (edtData2->CanFocus()) edtData2->SetFocus();
        return;
    case R::Ok:
        edtPeriodo->SetText(r.Texto);
        ligacao_.Pesquisa();
        return;
    }
}

void TPesqVendaFiltros::LegendaClick(bool naoExcluidas)
{
    if (semEventos_) return;
    // Only for rentals does this box also change the order and the period. The flag is needed
    // because writing the dates would fire handlers that uncheck the box or clear the fields being
    // filled.
    if (naoExcluidas && ligacao_.Modo() == TModo::Locacao) {
        semEventos_ = true;
        if (cbNaoExcluidas->Checked()) {
            ligacao_.Ordena(QStringLiteral("92"));
            cbTodosOsDias->SetChecked(false);
            const QDate hoje = ligacao_.Relogio().date();
            // On 15/03/24 the period runs from 15/02/24 to 15/03/24. When the previous month is
            // shorter, Qt takes its last day: 31/03 goes back to the end of February.
            edtData1->SetText(hoje.addMonths(-1).toString(QStringLiteral("dd/MM/yy")));
            edtData2->SetText(hoje.toString(QStringLiteral("dd/MM/yy")));
            edtPeriodo->SetText(PesqVendaRules::PeriodoOk(edtData1->Text(), edtData2->Text()).Texto);
        } else {
            ligacao_.Ordena(QStringLiteral("7"));
            edtData1->Clear();
            edtData2->Clear();
            edtPeriodo->Clear();
            cbTodosOsDias->SetChecked(true);
        }
        semEventos_ = false;
    }
    // The delayed search is requested outside the silent stretch, once the widgets have their
    // final state.
    ligacao_.PesquisaDepois();
    ligacao_.FocoNaGrade();
}

void TPesqVendaFiltros::MontaArvore()
{
    const QDate hoje = ligacao_.Relogio().date();
    const TPesquisa p = PesqVendaRules::MontaArvore(cbDirecao->ItemIndex() == 0, hoje);
    BuscaSuporte::Grava(dadosF && dadosF->ActivityLogOn, p.Sql());
    TQuery q(&db_);
    PesqVendaDados::Prepara(q, p);
    q.Open();
    std::vector<std::pair<int, int>> linhas;
    // The columns are read by position, so the query must keep its two integers in this order for
    // NosArvore.
    for (q.First(); !q.Eof(); q.Next()) linhas.emplace_back(q.Fields(0)->AsInteger(), q.Fields(1)->AsInteger());
    const TArvore a = NosArvore(linhas, hoje);
    semEventos_ = true;
    tvMeses->Clear();
    std::vector<TTreeNode*> nos;
    // A node names its parent by index among those already created, so NosArvore must list each
    // parent before its children.
    for (const TNoArvore& n : a.Nos)
        nos.push_back(tvMeses->AddChild(n.Pai < 0 ? nullptr : nos[size_t(n.Pai)], n.Texto));
    // Kept so that ArvoreNoTopo can return to this node later without running the query again.
    arvoreAtual_ = a.Atual;
    tvMeses->FullExpand();
    // The index is used unchecked: NosArvore has to supply a current node even when the query
    // returns no rows.
    tvMeses->SetSelected(nos[size_t(a.Atual)]);
    semEventos_ = false;
}

void TPesqVendaFiltros::ArvoreNoTopo(bool textoVazio)
{
    // A hidden or empty tree takes no part in the search, so its selection is left alone.
    if (!tvMeses->isVisibleTo(dono_) || tvMeses->Count() == 0) return;
    semEventos_ = true;
    tvMeses->SetSelected(tvMeses->Item(0));
    // The first node is the default, and an empty search text moves on to the current one. The
    // bounds test covers a position that is not set or lies past the items. No search starts,
    // because the tree's handler tests the flag.
    if (textoVazio && arvoreAtual_ >= 0 && arvoreAtual_ < tvMeses->Count())
        tvMeses->SetSelected(tvMeses->Item(arvoreAtual_));
    semEventos_ = false;
}

void TPesqVendaFiltros::AlternaFiltro2()
{
    // The visibility of edtFormaPgto stands for the whole group, so the widgets below all take the
    // opposite of its state, whatever each one had before. Their checks and texts are not changed.
    const bool v = !edtFormaPgto->isVisible();
    for (QWidget* w : std::initializer_list<QWidget*>{cbTrocasErradas, cbExtra, cbExcluidas, cbNaoExcluidas, cbVaiSped,
                                                      cbTodosOsDias, cbTipoLocacao, cbTamanho, cbFiltrarPor, edtPeriodo,
                                                      edtFormaPgto})
        w->setVisible(v);
    for (TCheckBox* box : cbStatus) box->SetVisible(v);
    for (TRadioButton* r : rbPreset) r->SetVisible(v);
}
