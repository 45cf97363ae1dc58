#pragma once
// The receivables console's collection history panel, "&Valor", "Copiar email" and "Exportar".
// The writes are the routines of CobrancaGrava.

#include "finance/receivables/ConsolePartes.h"

#include <QList>
#include <QObject>
#include <QString>

class QWidget;
#include <functional>

class TButton;
class TDBGrid;
class TDataSource;
class TEdit;
class TLabel;
class TMemo;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TcadConsultaReceberF;

namespace cadCobrancaU {

class THistorico : public QObject {
public:
    explicit THistorico(TcadConsultaReceberF& console);
    ~THistorico() override;

    TPanel* pnlHistorico; // under the grid, height 202 when shown
    TDBGrid* grdHistorico;
    TQuery* qryHistorico;
    TDataSource* dsHistorico;
    TEdit *edtDtCobranca, *edtProxContato, *edtOsNf;
    TMemo* mmHistorico;
    TButton *btnNovo, *btnCancelar, *btnSalvar, *btnOcultar;
    TPopupMenu* pmHistorico;
    TMenuItem *miIncluir, *miExcluir;
    TButton *btnHistCobr, *btnExportar; // under the grid
    // Opens the exported workbook; tests put something else here.
    std::function<void(const QString&)> Abrir;

    void Reabrir();  // the entries of the current row
    void Alternar(); // "Hist. de Cobr." and "Ocultar"
    void Novo();
    void Salvar();
    void Cancelar();
    void Excluir();
    void Mostrar(); // the shown entry in the boxes
    void AlterarValor();
    void CopiarEmail();
    QString Exportar(); // the workbook written

private:
    TcadConsultaReceberF& c_;
    int codigo_ = 0;      // the shown entry
    bool novo_ = false;   // a new entry is being edited
    QList<int> parcelas_; // the new entry's instalments
    QWidget* rotuloHistorico_ = nullptr;
    void Dispor(int largura);
    // "Histórico:" takes capitals as they are typed; Esc goes to "Dt.Cobrança:".
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Registers the screens whose entries these actions carry, which enables them.
void RegisterScreen();
THistorico* HistoricoDe(TcadConsultaReceberF& console);

} // namespace cadCobrancaU
