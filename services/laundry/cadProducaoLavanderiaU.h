#pragma once
// The laundry work board: the items of the open laundry orders, their stage and who started and
// finished them, refreshed every 4 seconds while nobody types or moves the mouse.

#include "platform/vcl/Forms.h"

#include <functional>
#include <vector>

class QObject;

class TcadProducaoLavanderiaF : public TForm {
public:
    explicit TcadProducaoLavanderiaF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadProducaoLavanderiaF() override;

    TDBGrid* suiDBGrid1;
    TLabel* lblAtualizacao; // time of the last refresh, "..." at first
    TButton* FlatButton1;   // "Iniciar"
    TButton* FlatButton2;   // "Concluir"
    TPopupMenu* PopupMenu1;
    TMenuItem* DesfazerInicio1; // "Desfazer Inicio"
    TMenuItem* DesfazerFim1;    // "Desfazer Fim"
    TTimer* Timer3;             // 4000 ms, restarted by any key or mouse movement
    TQuery* qryProducao;
    TDataSource* dsProducao;

    // The employee lookup in employee mode: the chosen code, or -1 (set by the laundry's registration).
    static std::function<int(TDatabase*)>& EmployeeLookup();

    void FlatButton1Click(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    void DesfazerInicio1Click(TObject* Sender);
    void DesfazerFim1Click(TObject* Sender);
    void FormPaint(TObject* Sender);
    void FormCanResize(int newWidth);
    void ApplicationEvents1Message();
    void Timer3Timer(TObject* Sender);
    void OpenList();

private:
    std::vector<std::pair<int, int>> ActedOn();
    void Reload();
    TDatabase* db_;
    QObject* inputHook_;
    bool opened_ = false;
};
