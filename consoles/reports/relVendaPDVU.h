#pragma once
// "Resumo de Vendas": the point-of-sale sales summary. For a period it shows the total sold or
// received, the profit, a bar chart by one of twelve groupings, and the register and city trees
// whose ticks narrow the chart. The statements are ResumoVendasSql's; the trees and the chart
// rows are ResumoVendasModelos'; this screen collects, asks, calls and shows.

#include "consoles/reports/ResumoVendasModelos.h"
#include "platform/vcl/Forms.h"

#include <QString>

class QCalendarWidget;
class QChart;
class QChartView;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class QAction;

class TrelVendaPDVF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TrelVendaPDVF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TrelVendaPDVF() override;

    QComboBox *cbMes, *cbAno;
    QCalendarWidget* Calendario;
    QDateEdit *edtData1, *edtData2;
    QRadioButton *rbVenda, *rbRecebimento;
    QRadioButton* rbAgrupar[ResumoVendasSql::kAgrupamentos];
    QRadioButton *rbAgrupamento, *rbValor;
    QGroupBox *gbAgrupar, *gbOrdenar;
    QPushButton *btnProdutos, *FlatButtonConsultar, *btnZerar;
    QLineEdit *EditTotal, *EditInformacao;
    QTreeWidget *TreeCaixas, *TreeCidades;
    QGroupBox* PanelCusto;
    QPushButton *btnSemCusto, *btnAplicarCusto, *btnExpande;
    QWidget *PanelFiltro, *PanelArvores;
    QAction* actListaCaixas; // "Imprimir lista de caixas"
    QChart* Grafico;
    QChartView* vwGrafico;

    int Modo = 1; // 1 "Consultar": trees and chart; 2 "Atualizar": the chart only
    QString Grupos, Subgrupos, Produtos;
    ResumoVendasModelos::TArvore Caixas, Cidades;
    ResumoVendasModelos::TGrafico UltimoGrafico;
    ResumoVendasSql::TOpcoes UltimasOpcoes; // of the last chart: the list of products uses them
    int SemCusto = 0;

    ResumoVendasSql::TOpcoes Opcoes() const;
    void SetModo(int modo);
    void FlatButtonConsultarClick();
    void ZeraDados();
    void ZerarFiltroClick();
    void MesAnoChange();
    void CalendarioClick();
    void FiltroClick();
    void ProdutosClick();
    void LimpaProdutos();
    void SemCustoClick();
    void AplicarCustoClick();
    void ExpandeClick();
    // The product codes of the list of products without cost of the last chart.
    QList<int> ProdutosSemCusto();

private:
    void PesquisaCaixas();
    void PesquisaCidades();
    void PesquisaSemCusto();
    void PesquisaGraficos();
    void MostraArvore(QTreeWidget* tree, ResumoVendasModelos::TArvore& arvore);
    void ItemMarcado(QTreeWidgetItem* item);
    void Splash(const QString& text);
    void EscondeSplash();
    void NovoGrafico(); // a fresh chart: no series or axis of the last one is left
    TDatabase* db_;
    bool enchendo_ = false;
    bool cidadesVisiveis_ = false;
};

namespace ResumoVendasTela {
// Registers "TrelVendaPDVF" with the main window.
void RegisterScreens();
} // namespace ResumoVendasTela
