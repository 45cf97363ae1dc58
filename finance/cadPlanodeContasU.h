#pragma once
// "Plano de Contas": the lookup behind every chart-of-accounts field ("Modo Sistema": the analytic
// accounts found by the typed text and the synthetic accounts above the current one) and the
// chart as a tree ("Modo Contábil") with its search and the import of the chart's text file.

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"

#include <QList>

class TcadPlanodeContasF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TcadPlanodeContasF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadPlanodeContasF() override;

    // The choice made with Enter: 0 and empty when the screen closed without one.
    int AccountCode = 0;
    QString AccountText;
    // The day of an import (retired accounts take it as their end date); today when unset.
    rtl::TDateTime ImportDay = 0;

    TPageControl* PageControl1;
    TTabSheet* TabSheet1; // "Modo Sistema"
    TTabSheet* TabSheet2; // "Modo Contábil"
    TEdit* FlatEdit1;     // "Buscar:" (runs the search as it changes)
    TQuery* qryPlanoSistema;
    TQuery* qrySinteticas;
    TDataSource* dsPlanoSistema;
    TDataSource* dsSinteticas;
    TDBGrid* suiDBGrid2;   // "Contas Analiticas"
    TDBGrid* suiDBGrid1;   // "Contas Sintéticas"
    TEdit* edPesquisa;     // "Buscar:" of the tree
    TButton* FlatButton10; // "Localizar"
    TButton* Button2;      // "Importar"
    TTreeView* TreeView1;
    TProgressBar* ProgressBar1;

    void FlatButton1Click(); // the search
    void CarregaPlano();     // the tree
    void FlatButton10Click();
    void Button2Click();
    // The import of a local file (the button reads the chart's file); true when it succeeded.
    bool Importa(const QString& localPath);

private:
    TDatabase* db_;
    QList<TTreeNode*> nodes_;
    void Build();
    void Escolhe();
    void Ancestrais();
    bool MayImport();
};

namespace cadPlanodeContasU {
// Registers the screen with the main window ("TcadPlanodeContasF"): it takes the search text of the
// bank movement form's hand-over and leaves its choice there.
void RegisterScreen();
} // namespace cadPlanodeContasU
