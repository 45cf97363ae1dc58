/*
 * Runs the sales summary screen: a filter panel, two trees of tickable registers and cities, and a
 * bar chart of the grouped values. Opcoes turns the widgets and tree marks into one options value,
 * from which the ResumoVendasSql functions build their statements. Modo decides how much a query
 * does: 1 rebuilds trees, cost check and chart, while 2 keeps the trees with the user's marks and
 * redraws just the chart. Each chart query saves its options in UltimasOpcoes, and the cost
 * correction works on those rather than on the current state of the filter.
 */
#include "consoles/reports/relVendaPDVU.h"

#include "catalog/ConsultaPrecoU.h"
#include "catalog/filGrupoSubgrupoU.h"
#include "consoles/reports/FinanceirosScreens.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCalendarWidget>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <utility>

using namespace ResumoVendasSql;
using namespace ResumoVendasModelos;

namespace {

// The position is the grouping code: rbAgrupar[i] gets caption i and Opcoes stores i as Agrupar.
// The order must therefore match the ag... constants.
const char* const kAgrupar[kAgrupamentos] = {"Caixa", "Usuário", "Semana", "Dia",      "Mês",     "Ano",
                                             "Grupo", "Produto", "Cidade", "Recebido", "Vendido", "Tipo Venda"};

// Each tree item carries a raw pointer to its TNo, put there by MostraArvore. The TArvore owns the
// node, so the pointer is good only while that node exists; an item without data gives null.
TNo* NoDe(QTreeWidgetItem* item) { return static_cast<TNo*>(item->data(0, Qt::UserRole).value<void*>()); }

} // namespace

// Creates the widgets, connects them, sets today's date and runs the first query before returning,
// so the form opens with results. The db or dadosF must be usable at this point.
TrelVendaPDVF::TrelVendaPDVF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("relVendaPDVF"));
    SetCaption(QStringLiteral("Resumo de Vendas"));
    auto* root = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    actListaCaixas =
        menu->addMenu(QStringLiteral("&Relatórios"))->addAction(QStringLiteral("Imprimir lista de caixas"));
    // The opened-shifts list of the calendar's day.
    actListaCaixas->setEnabled(PrincipalScreens::Available(QStringLiteral("TrelListaCaixaF")));
    QObject::connect(actListaCaixas, &QAction::triggered, this, [this] {
        // Open takes just a screen name, so the day and database are left in the shared request
        // first. Reversing the two lines would open the list with the previous request.
        FinanceirosScreens::ListaCaixaPedido() = {Calendario->selectedDate(), db_};
        if (principalF) PrincipalScreens::Open(QStringLiteral("TrelListaCaixaF"), *principalF);
    });
    root->setMenuBar(menu);

    PanelFiltro = new QWidget(this);
    auto* filtro = new QHBoxLayout(PanelFiltro);
    auto* periodo = new QGridLayout;
    cbMes = new QComboBox(PanelFiltro);
    cbMes->addItem(QStringLiteral("TODOS"));
    for (int m = 1; m <= 12; ++m) cbMes->addItem(FuncoesU::MonthName(m));
    cbAno = new QComboBox(PanelFiltro);
    const QDate hoje = QDate::currentDate();
    // Five years with the current one in the middle, at index 2. The code that selects the current
    // year relies on that position.
    for (int y = hoje.year() - 2; y <= hoje.year() + 2; ++y) cbAno->addItem(QString::number(y));
    edtData1 = new QDateEdit(PanelFiltro);
    edtData2 = new QDateEdit(PanelFiltro);
    for (QDateEdit* e : {edtData1, edtData2}) e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    periodo->addWidget(new QLabel(QStringLiteral("Mês"), PanelFiltro), 0, 0);
    periodo->addWidget(cbMes, 0, 1);
    periodo->addWidget(new QLabel(QStringLiteral("Ano"), PanelFiltro), 0, 2);
    periodo->addWidget(cbAno, 0, 3);
    periodo->addWidget(new QLabel(QStringLiteral("Período"), PanelFiltro), 1, 0);
    periodo->addWidget(edtData1, 1, 1);
    periodo->addWidget(new QLabel(QStringLiteral("a"), PanelFiltro), 1, 2);
    periodo->addWidget(edtData2, 1, 3);
    Calendario = new QCalendarWidget(PanelFiltro);
    periodo->addWidget(Calendario, 2, 0, 1, 4);
    filtro->addLayout(periodo);

    auto* resumo = new QGroupBox(QStringLiteral(" Resumo por"), PanelFiltro);
    auto* rl = new QVBoxLayout(resumo);
    rbVenda = new QRadioButton(QStringLiteral("Venda"), resumo);
    rbRecebimento = new QRadioButton(QStringLiteral("Recebimento"), resumo);
    rl->addWidget(rbVenda);
    rl->addWidget(rbRecebimento);
    rbVenda->setChecked(true);
    gbAgrupar = new QGroupBox(QStringLiteral(" Agrupar por "), PanelFiltro);
    auto* al = new QGridLayout(gbAgrupar);
    for (int i = 0; i < kAgrupamentos; ++i) {
        rbAgrupar[i] = new QRadioButton(QString::fromUtf8(kAgrupar[i]), gbAgrupar);
        // Fills column by column, three rows each: i = 7 lands in row 1, column 2.
        al->addWidget(rbAgrupar[i], i % 3, i / 3); // four columns
    }
    rbAgrupar[agCaixa]->setChecked(true);
    gbOrdenar = new QGroupBox(QStringLiteral(" Ordenar por "), PanelFiltro);
    auto* ol = new QVBoxLayout(gbOrdenar);
    rbAgrupamento = new QRadioButton(QStringLiteral("Agrupamento"), gbOrdenar);
    rbValor = new QRadioButton(QStringLiteral("Valor"), gbOrdenar);
    ol->addWidget(rbAgrupamento);
    ol->addWidget(rbValor);
    rbValor->setChecked(true);
    auto* opcoes = new QVBoxLayout;
    opcoes->addWidget(resumo);
    opcoes->addWidget(gbAgrupar);
    opcoes->addWidget(gbOrdenar);
    filtro->addLayout(opcoes);
    auto* botoes = new QVBoxLayout;
    btnProdutos = new QPushButton(QStringLiteral("Seleciona Grupos/Produtos"), PanelFiltro);
    FlatButtonConsultar = new QPushButton(QStringLiteral("Consulta"), PanelFiltro);
    btnZerar = new QPushButton(QStringLiteral("Zerar Filtro"), PanelFiltro);
    botoes->addWidget(btnProdutos);
    botoes->addWidget(FlatButtonConsultar);
    botoes->addWidget(btnZerar);
    botoes->addStretch();
    filtro->addLayout(botoes);

    EditTotal = new QLineEdit(this);
    EditTotal->setReadOnly(true);
    EditTotal->setStyleSheet(QStringLiteral("font-weight: bold; background: black; color: white;"));
    EditInformacao = new QLineEdit(this);
    EditInformacao->setReadOnly(true);

    PanelArvores = new QWidget(this);
    auto* arvores = new QVBoxLayout(PanelArvores);
    TreeCaixas = new QTreeWidget(PanelArvores);
    TreeCidades = new QTreeWidget(PanelArvores);
    for (QTreeWidget* t : {TreeCaixas, TreeCidades}) {
        t->setHeaderHidden(true);
        arvores->addWidget(t);
    }
    PanelCusto = new QGroupBox(QStringLiteral(" Correção de custo"), PanelArvores);
    auto* cl = new QVBoxLayout(PanelCusto);
    btnSemCusto = new QPushButton(QStringLiteral("Produto vendido sem custo (0)"), PanelCusto);
    btnAplicarCusto = new QPushButton(QStringLiteral("Aplicar custo atual"), PanelCusto);
    cl->addWidget(btnSemCusto);
    cl->addWidget(btnAplicarCusto);
    arvores->addWidget(PanelCusto);
    // Stays hidden until PesquisaSemCusto finds sold products without cost.
    PanelCusto->hide();

    Grafico = new QChart;
    Grafico->legend()->hide();
    auto* view = new QChartView(Grafico, this);
    vwGrafico = view;
    // A child of the chart view outside any layout, so it floats over the chart and remains
    // reachable when ExpandeClick hides the side panels.
    btnExpande = new QPushButton(QStringLiteral("<>"), view);
    btnExpande->setFixedSize(28, 22);
    btnExpande->hide();

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(PanelArvores, 1);
    auto* direita = new QVBoxLayout;
    direita->addWidget(EditTotal);
    direita->addWidget(EditInformacao);
    direita->addWidget(view, 1);
    corpo->addLayout(direita, 3);
    root->addWidget(PanelFiltro);
    root->addLayout(corpo, 1);

    // Every filter click puts the query button back into "Consultar".
    QObject::connect(cbMes, &QComboBox::activated, this, [this] {
        MesAnoChange();
        FiltroClick();
    });
    // The activated signal comes from a user's choice and not from setCurrentIndex. The
    // constructor and ZerarFiltroClick can therefore set month and year without MesAnoChange
    // overwriting today's date with a whole month.
    QObject::connect(cbAno, &QComboBox::activated, this, [this] {
        MesAnoChange();
        FiltroClick();
    });
    QObject::connect(Calendario, &QCalendarWidget::clicked, this, [this] { CalendarioClick(); });
    for (QDateEdit* e : {edtData1, edtData2})
        QObject::connect(e, &QDateEdit::editingFinished, this, [this] { FiltroClick(); });
    // The clicked signal is not emitted by setChecked, so FiltroClick can move the selection
    // itself without being called again.
    for (QRadioButton* b : {rbVenda, rbRecebimento, rbAgrupamento, rbValor})
        QObject::connect(b, &QRadioButton::clicked, this, [this] { FiltroClick(); });
    for (QRadioButton* b : rbAgrupar) QObject::connect(b, &QRadioButton::clicked, this, [this] { FiltroClick(); });
    QObject::connect(btnProdutos, &QPushButton::clicked, this, [this] { ProdutosClick(); });
    QObject::connect(FlatButtonConsultar, &QPushButton::clicked, this, [this] { FlatButtonConsultarClick(); });
    QObject::connect(btnZerar, &QPushButton::clicked, this, [this] { ZerarFiltroClick(); });
    QObject::connect(btnSemCusto, &QPushButton::clicked, this, [this] { SemCustoClick(); });
    QObject::connect(btnAplicarCusto, &QPushButton::clicked, this, [this] { AplicarCustoClick(); });
    QObject::connect(btnExpande, &QPushButton::clicked, this, [this] { ExpandeClick(); });
    for (QTreeWidget* t : {TreeCaixas, TreeCidades}) {
        // itemChanged also fires when code fills the tree or sets a tick; ItemMarcado tells these
        // apart by enchendo_.
        QObject::connect(t, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { ItemMarcado(item); });
        // A click on a node switches to Modo 2 even when it changes no tick.
        QObject::connect(t, &QTreeWidget::itemClicked, this, [this] { SetModo(2); });
    }

    // Named as the fields, so that a script or a reader of the screen finds them.
    const std::pair<QWidget*, const char*> names[] = {
        {cbMes, "cbMes"},
        {cbAno, "cbAno"},
        {edtData1, "edtData1"},
        {edtData2, "edtData2"},
        {Calendario, "Calendario"},
        {rbVenda, "rbVenda"},
        {rbRecebimento, "rbRecebimento"},
        {btnProdutos, "btnProdutos"},
        {FlatButtonConsultar, "FlatButtonConsultar"},
        {btnZerar, "btnZerar"},
        {EditTotal, "EditTotal"},
        {EditInformacao, "EditInformacao"},
        {TreeCaixas, "TreeCaixas"},
        {TreeCidades, "TreeCidades"},
        {btnSemCusto, "btnSemCusto"},
        {btnAplicarCusto, "btnAplicarCusto"},
        {vwGrafico, "vwGrafico"},
        {btnExpande, "btnExpande"},
    };
    for (const auto& [w, name] : names) w->setObjectName(QString::fromLatin1(name));
    SetWindowState(wsMaximized);
    // Index 2 is the current year in the list built above.
    cbAno->setCurrentIndex(2);
    cbMes->setCurrentIndex(hoje.month());
    Calendario->setSelectedDate(hoje);
    edtData1->setDate(hoje);
    edtData2->setDate(hoje);
    DoCreate();
    // Modo 1 makes the first query fill the trees as well as the chart.
    SetModo(1);
    FlatButtonConsultarClick();
}

TrelVendaPDVF::~TrelVendaPDVF() = default;

// Takes a snapshot of the filter. The register and city restrictions come from the marks in the
// trees' data, not from the widgets, so the result depends on whether the trees have been cleared
// or filled yet.
TOpcoes TrelVendaPDVF::Opcoes() const
{
    TOpcoes o;
    o.Base = rbRecebimento->isChecked() ? TBase::Recebimento : TBase::Venda;
    // The grouping buttons share one group box and exclude each other, so at most one index is
    // taken.
    for (int i = 0; i < kAgrupamentos; ++i)
        if (rbAgrupar[i]->isChecked()) o.Agrupar = i;
    o.OrdenarPorValor = rbValor->isChecked();
    o.Inicio = edtData1->date();
    o.Fim = edtData2->date();
    o.Grupos = Grupos;
    o.Subgrupos = Subgrupos;
    o.Produtos = Produtos;
    o.Caixas = Caixas.Filtro();
    o.Cidades = Cidades.Filtro();
    return o;
}

// The button text tells the user which query comes next: "Consultar" for the full one, "Atualizar"
// for the chart with the trees kept.
void TrelVendaPDVF::SetModo(int modo)
{
    Modo = modo;
    FlatButtonConsultar->setText(modo == 1 ? QStringLiteral("Consultar") : QStringLiteral("Atualizar"));
}

void TrelVendaPDVF::MesAnoChange()
{
    const int ano = cbAno->currentText().toInt();
    const int mes = cbMes->currentIndex();
    const QDate inicio = mes == 0 ? QDate(ano, 1, 1) : QDate(ano, mes, 1);
    const QDate fim = mes == 0 ? QDate(ano, 12, 31) : inicio.addMonths(1).addDays(-1);
    edtData1->setDate(inicio);
    edtData2->setDate(fim);
}

void TrelVendaPDVF::CalendarioClick()
{
    edtData1->setDate(Calendario->selectedDate());
    edtData2->setDate(Calendario->selectedDate());
    // Called directly because setDate does not emit editingFinished, the signal that the date
    // edits are connected to.
    FiltroClick();
}

// Brings the filter back to a combination the queries support and asks for a full query. It runs
// none itself; the user still has to press the button.
void TrelVendaPDVF::FiltroClick()
{
    SetModo(1);
    const bool recebimento = rbRecebimento->isChecked();
    // Receipts cannot be grouped by Grupo, Produto or Vendido.
    for (int i : {agGrupo, agProduto, agVendido}) rbAgrupar[i]->setEnabled(!recebimento);
    if (recebimento) {
        // If one of the now disabled groupings was selected, the choice falls back to Caixa, and
        // the product selection is dropped with it.
        for (int i : {agGrupo, agProduto, agVendido})
            if (rbAgrupar[i]->isChecked()) rbAgrupar[agCaixa]->setChecked(true);
        LimpaProdutos();
    }
    // Evaluated after the fallback. With Vendido selected and a click on Recebimento, the grouping
    // is already Caixa here, so this is false and the ordering stays enabled.
    const bool pagamento = rbAgrupar[agRecebido]->isChecked() || rbAgrupar[agVendido]->isChecked();
    if (pagamento) LimpaProdutos();
    gbOrdenar->setEnabled(!pagamento);
    btnProdutos->setEnabled(!pagamento && !recebimento);
}

void TrelVendaPDVF::LimpaProdutos()
{
    Grupos.clear();
    Subgrupos.clear();
    Produtos.clear();
    btnProdutos->setText(QStringLiteral("Seleciona Grupos/Produtos"));
}

void TrelVendaPDVF::ProdutosClick()
{
    // The old selection is dropped before the dialog opens, so a new choice replaces it and is
    // never merged with it.
    LimpaProdutos();
    TfilGrupoSubgrupoF f(this, db_);
    f.ShowModal();
    // Counts the entries of a comma-separated list: "3,7,12" gives 3. Empty text and empty parts
    // count as nothing.
    auto count = [](const QString& list) {
        return list.isEmpty() ? 0 : int(list.split(QLatin1Char(','), Qt::SkipEmptyParts).size());
    };
    Grupos = f.ChosenGroups;
    Subgrupos = f.ChosenSubgroups;
    Produtos = f.ChosenProducts;
    const int n = count(Grupos) + count(Subgrupos) + count(Produtos);
    btnProdutos->setText(n >= 1 ? QStringLiteral("Selecionados ") + QString::number(n)
                                : QStringLiteral("Seleciona Grupos/Produtos"));
}

// Does nothing without a main window, so the form can also run on its own.
void TrelVendaPDVF::Splash(const QString& text)
{
    if (principalF) principalF->ShowSplash(text);
}

void TrelVendaPDVF::EscondeSplash()
{
    if (principalF) principalF->HideSplash();
}

void TrelVendaPDVF::NovoGrafico()
{
    QChart* old = Grafico;
    Grafico = new QChart;
    Grafico->legend()->hide();
    // The view takes the new chart before the old one is deleted. setChart hands ownership of the
    // previous chart back to the caller, so it must be freed here.
    vwGrafico->setChart(Grafico);
    delete old;
}

// Clears the results, meaning chart, totals and cost panel. Filter and trees are left alone.
void TrelVendaPDVF::ZeraDados()
{
    btnExpande->hide();
    NovoGrafico();
    UltimoGrafico = TGrafico();
    EditTotal->setText(QStringLiteral("R$ 0,00"));
    EditInformacao->clear();
    PanelCusto->hide();
}

void TrelVendaPDVF::FlatButtonConsultarClick()
{
    Splash(QStringLiteral("Executando Pesquisa"));
    // Hides the splash when the function ends, also when a query throws.
    struct THide {
        TrelVendaPDVF* f;
        ~THide() { f->EscondeSplash(); }
    } hide{this};
    // Order matters here. Both trees are emptied first, so that old marks do not enter the new
    // statements through Opcoes. The registers are then loaded before the cities, whose query
    // already sees the register tree's filter.
    if (Modo == 1) {
        ZeraDados();
        Caixas.Limpa();
        Cidades.Limpa();
        PesquisaCaixas();
        PesquisaCidades();
        if (rbVenda->isChecked()) PesquisaSemCusto();
    }
    // Runs in both modes and, after the trees are settled, uses their marks. Modo is not changed
    // here; it becomes 2 when the user clicks in a tree.
    PesquisaGraficos();
}

// Rebuilds the widget from the data tree. The items point into arvore, so this must be called
// again whenever its nodes are replaced.
void TrelVendaPDVF::MostraArvore(QTreeWidget* tree, TArvore& arvore)
{
    // Setting text data and ticks emits itemChanged. Without this flag the filling would count as
    // user input and switch to Modo 2.
    enchendo_ = true;
    tree->clear();
    for (auto& r : arvore.Raizes) {
        auto* item = new QTreeWidgetItem(tree, QStringList{r->Texto});
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(r.get()));
        item->setCheckState(0, r->Marcado ? Qt::Checked : Qt::Unchecked);
        for (auto& f : r->Filhos) {
            auto* child = new QTreeWidgetItem(item, QStringList{f->Texto});
            child->setData(0, Qt::UserRole, QVariant::fromValue<void*>(f.get()));
            child->setCheckState(0, f->Marcado ? Qt::Checked : Qt::Unchecked);
        }
    }
    tree->expandAll();
    enchendo_ = false;
}

void TrelVendaPDVF::ItemMarcado(QTreeWidgetItem* item)
{
    if (enchendo_) return;
    TNo* no = NoDe(item);
    if (!no) return;
    const bool marcado = item->checkState(0) == Qt::Checked;
    // Keeps the setCheckState calls below from entering this method again for each child.
    enchendo_ = true;
    // A root passes its tick to its children, in the data and on screen. A child changes only
    // itself, and the root keeps its own tick.
    if (no->Nivel == 0) {
        TArvore::Marca(*no, marcado);
        for (int i = 0; i < item->childCount(); ++i) item->child(i)->setCheckState(0, item->checkState(0));
    } else {
        no->Marcado = marcado;
    }
    enchendo_ = false;
    SetModo(2);
}

void TrelVendaPDVF::PesquisaCaixas()
{
    // Taken once before the loop, so that nodes added by the first pass do not restrict the
    // second.
    TOpcoes o = Opcoes();
    // Sales need one pass. Receipts need two, cash with p = 0 and bank with p = 1, and both add to
    // the same tree.
    const int passes = o.Base == TBase::Venda ? 1 : 2;
    // The bank pass runs even when the cash pass found nothing.
    for (int p = 0; p < passes; ++p) {
        TQuery q(db_);
        const TComando c = ResumoVendasSql::Caixas(o, p == 1);
        Prepara(q, c);
        q.Open();
        AdicionaCaixas(Caixas, q);
    }
    MostraArvore(TreeCaixas, Caixas);
}

void TrelVendaPDVF::PesquisaCidades()
{
    TQuery q(db_);
    const TComando c = ResumoVendasSql::Cidades(Opcoes());
    Prepara(q, c);
    q.Open();
    MontaCidades(Cidades, q);
    MostraArvore(TreeCidades, Cidades);
    // A choice of city makes sense from two cities up; with none or one the tree is hidden.
    cidadesVisiveis_ = Cidades.Cidades() >= 2;
    TreeCidades->setVisible(cidadesVisiveis_);
}

void TrelVendaPDVF::PesquisaSemCusto()
{
    TOpcoes o = Opcoes();
    // The count covers the whole period and ignores the ticks for registers and cities.
    o.Caixas.clear();
    o.Cidades.clear();
    TQuery q(db_);
    const TComando c = SemCustoContagem(o);
    Prepara(q, c);
    q.Open();
    SemCusto = q.FieldByName(QStringLiteral("SEMCUSTO"))->AsInteger();
    if (SemCusto <= 0) {
        PanelCusto->hide();
        return;
    }
    btnSemCusto->setText(QStringLiteral("Produto vendido sem custo (") + QString::number(SemCusto) + QLatin1Char(')'));
    PanelCusto->show();
    TreeCidades->setVisible(cidadesVisiveis_);
}

// Saves the options before using them, so that chart, cost list and cost correction all speak of
// the same selection.
void TrelVendaPDVF::PesquisaGraficos()
{
    UltimasOpcoes = Opcoes();
    TQuery q(db_);
    const TComando c = Graficos(UltimasOpcoes);
    Prepara(q, c);
    q.Open();
    TGrafico g = MontaGrafico(UltimasOpcoes, q);
    // No data clears the old chart and totals, and also hides the cost panel shown earlier in the
    // same query.
    if (g.Vazio) {
        ZeraDados();
        return;
    }
    NovoGrafico();
    auto* set = new QBarSet(QStringLiteral("Valor"));
    QStringList categorias;
    double maximo = 0;
    for (const TBarra& b : g.Barras) {
        *set << b.Valor.ToDouble();
        // The value is part of the axis label, on a second line under the name.
        categorias << b.Rotulo + QLatin1Char('\n') + Dinheiro(b.Valor);
        maximo = std::max(maximo, b.Valor.ToDouble());
    }
    auto* series = new QBarSeries;
    series->append(set);
    Grafico->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(categorias);
    auto* y = new QValueAxis;
    // Leaves a tenth of headroom: a highest bar of 200 gives an axis up to 220. When no value is
    // above zero the range is 0 to 1, since an axis needs some extent.
    y->setRange(0, maximo > 0 ? maximo * 1.1 : 1);
    // The axes must belong to the chart before the series can be attached to them.
    Grafico->addAxis(x, Qt::AlignBottom);
    Grafico->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    EditTotal->setText(g.EditTotal);
    EditInformacao->setText(g.Informacao);
    // Moved last, because the lines above still read g.
    UltimoGrafico = std::move(g);
    btnExpande->show();
}

void TrelVendaPDVF::ExpandeClick()
{
    // Asks for the panel's own hidden state, and both panels follow it, so they are always shown
    // or hidden together.
    const bool mostrar = PanelFiltro->isHidden();
    PanelFiltro->setVisible(mostrar);
    PanelArvores->setVisible(mostrar);
    btnExpande->setText(mostrar ? QStringLiteral("<>") : QStringLiteral("><"));
}

// Returns period and product selection to their starting values and queries at once with fresh
// trees. The choices of base, grouping and ordering are kept.
void TrelVendaPDVF::ZerarFiltroClick()
{
    const QDate hoje = QDate::currentDate();
    Calendario->setSelectedDate(hoje);
    cbMes->setCurrentIndex(hoje.month());
    cbAno->setCurrentIndex(2);
    edtData1->setDate(hoje);
    edtData2->setDate(hoje);
    LimpaProdutos();
    SetModo(1);
    FlatButtonConsultarClick();
}

// Lists the products for the options of the last chart query, so filter changes not yet queried
// have no effect.
QList<int> TrelVendaPDVF::ProdutosSemCusto()
{
    TQuery q(db_);
    const TComando c = SemCustoLista(UltimasOpcoes);
    Prepara(q, c);
    q.Open();
    QList<int> codes;
    for (q.First(); !q.Eof(); q.Next()) codes << q.FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
    return codes;
}

void TrelVendaPDVF::SemCustoClick()
{
    Splash(QStringLiteral("Executando Pesquisa"));
    const QList<int> codes = ProdutosSemCusto();
    // Hidden before the modal search opens, otherwise the splash would stay up for as long as that
    // dialog does.
    EscondeSplash();
    if (codes.isEmpty()) return; // no product opens no search
    TConsultaPrecoF f(this, db_);
    f.TaxFixMode = true;
    // The flag and the list go together and must be set before ShowModal, so that the search
    // starts with just these products.
    f.HasProductKeyFilter = true;
    f.ProductKeyFilter = codes;
    f.ShowModal();
}

void TrelVendaPDVF::AplicarCustoClick()
{
    // Rewriting the costs of sold lines is a supervisor's decision.
    const bool supervisor = dadosF && dadosF->IsSupervisor;
    // A logged-in supervisor skips the keypad. For others a true result from the keypad ends the
    // action; a missing data module counts as no supervisor.
    if (!supervisor && PrincipalHooks::Keypad()(QStringLiteral("SUPERVISOR"), QStringLiteral("APLICAR CUSTO"))) return;
    // One copy serves both the count and the update, so the number the user confirms is for the
    // same selection that is changed.
    const TOpcoes o = UltimasOpcoes;
    const int n = ContaCorrecaoCusto(*db_, o);
    if (MessageDlg(QStringLiteral("Serão alterados ") + QString::number(n) + QStringLiteral(" itens. Confirma?"),
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    Splash(QStringLiteral("Aplicando custo"));
    {
        // The inner block ends before the new query starts, so this splash is closed before the
        // query shows its own.
        struct THide {
            TrelVendaPDVF* f;
            ~THide() { f->EscondeSplash(); }
        } hide{this};
        // Without a data module the change is recorded under user code 0.
        AplicaCusto(*db_, o, dadosF ? dadosF->UserCode : 0);
    }
    // Queries again so the screen reflects the new costs. In Modo 1 on the sales base this also
    // counts the products without cost anew.
    FlatButtonConsultarClick();
}

namespace ResumoVendasTela {

// Has to run before the screen is opened by name. Each opening creates a new form that lives until
// its modal loop ends, so no filter carries over to the next one.
void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TrelVendaPDVF"), [](TprincipalF& main) {
        TrelVendaPDVF f(&main);
        f.ShowModal();
    });
}

} // namespace ResumoVendasTela
