#pragma once
// "Controle de OS": the club's numbered service orders. A range (start date, first and last
// number, letter) creates one item per number; the items of the selected range are listed with
// the holder, passport and contract their number finds, their state (the pick list), a
// justification and a seller, and "Visualizar Impressão" previews "RELATÓRIO DE O.S.".

#include "leisure/club/cadControleOSClubeRules.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <memory>

class TFlatEdit;
class TProgressBar;
class TQuickRep;
class TQRMemoryRows;

// "RELATÓRIO DE O.S.": the items listed, their detail lines and the counts of their states.
class TrelControleOSF {
public:
    struct TLine {
        QString Os, Titular, Passaporte, DataContrato, Validade, Status, Justificativa;
    };
    TrelControleOSF(const QList<TLine>& lines, const cadControleOSClubeRules::TTicks& ticks, const QString& logoFile,
                    rtl::TDateTime now);
    ~TrelControleOSF();
    TQuickRep* QuickRep1;

private:
    std::unique_ptr<TQRMemoryRows> rows_;
    cadControleOSClubeRules::TSummary summary_;
};

class TcadControleOSClubeF : public TForm {
public:
    explicit TcadControleOSClubeF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadControleOSClubeF() override;

    bool NewRange = false;
    std::function<rtl::TDateTime()> Clock;
    // Shows the report (the preview unless a test replaces it).
    std::function<void(TQuickRep&)> ShowReport;

    TFlatEdit* FlatEdit1;                             // "Data Inicial:"
    TFlatEdit* FlatEdit2;                             // "Data Final:"
    TFlatEdit* FlatEdit4;                             // "OS Inicial:"
    TFlatEdit* FlatEdit5;                             // "OS Final:"
    TFlatEdit* FlatEdit3;                             // "Letra:"
    TButton *FlatButton3, *FlatButton1, *FlatButton2; // "Novo", "Salvar", "Excluir" / "Cancelar"
    TQuery* qryOS;
    TDataSource* dsOS;
    TDBGrid* suiDBGrid1;                // the ranges
    TButton *FlatButton4, *FlatButton6; // "Listar", "Excluir"
    TQuery* qryOSItem;
    TDataSource* dsOSItem;
    TDBGrid* suiDBGrid3; // the items
    TPopupMenu* pmItens;
    TCheckBox* CheckBoxes[cadControleOSClubeRules::TickCount];
    TLabel* lblTotal;
    TButton* FlatButton5; // "Visualizar Impressão"
    TProgressBar* ProgressBar1;

    void FormShow(TObject* Sender);
    void FlatButton3Click(TObject* Sender);
    void FlatButton1Click(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    void FlatButton6Click(TObject* Sender);
    void FlatButton5Click(TObject* Sender);
    void Listar();
    void OpenItems();
    // The pick list of a status cell: the state chosen for the current item.
    void ChooseState(const QString& state);
    void SelecionarVendedor();
    void RemoverVendedor();
    cadControleOSClubeRules::TTicks Ticks() const;
    // The lines of the report from the item list as it is filtered.
    QList<TrelControleOSF::TLine> ReportLines();

private:
    int RangeKey() const;
    QList<int> SelectedItems();
    bool SupervisorAllows();
    void SetSeller(std::optional<int> seller, const QString& message);
    TDatabase* db_;
    QMap<int, cadControleOSClubeRules::TItemView> views_;
};

namespace cadControleOSClubeScreens {
// Registers "Controle de OS Clube" with the main window, shown modally.
void RegisterScreens();
} // namespace cadControleOSClubeScreens
