#pragma once
// "Agenda": the phone book, searched by any part of a description or by its first letter, with
// up to three phone numbers an entry.

#include "platform/vcl/Forms.h"

#include <array>

class TButton;
class TDataSource;
class TDBGrid;
class TEdit;
class TMaskEdit;
class TQuery;
class TStatusBar;

class TcadAgendaF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TcadAgendaF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadAgendaF() override;

    enum class TState { Browse, Insert, Edit };

    TEdit* suiEdit1;                   // "Localizar"
    std::array<TButton*, 26> Letras{}; // "A" to "Z"
    TQuery* qryAgenda;
    TDataSource* dsAgenda;
    TDBGrid* suiDBGrid1;
    TEdit* suiDBEdit4;     // "Descrição*"
    TMaskEdit* suiDBEdit2; // "Telefone 1"
    TMaskEdit* suiDBEdit1; // "Telefone 2"
    TMaskEdit* suiDBEdit3; // "Telefone 3"
    TButton* suiButton27;  // "F2 - INCLUIR"
    TButton* suiButton28;  // "F4 - SALVAR"
    TButton* suiButton29;  // "F5 - CANCELAR"
    TButton* suiButton30;  // "F6 - EXCLUIR"
    TStatusBar* StatusBar1;

    TState State() const { return state_; }
    void localiza();
    void suiButton1Click(TObject* Sender);
    void suiButton27Click(TObject* Sender);
    void suiButton28Click(TObject* Sender);
    void suiButton29Click(TObject* Sender);
    void suiButton30Click(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

private:
    void Abre(const QString& pattern);
    void Mostra();
    void SetState(TState s);
    TDatabase* db_;
    TState state_ = TState::Browse;
    bool mostrando_ = false;
};

namespace cadAgendaU {
// The phone book and the IGP-M table in the main window's registry.
void RegisterScreens();
} // namespace cadAgendaU
