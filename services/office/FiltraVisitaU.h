#pragma once
// "Filtro de Visitas": the cities, employees or machines of the visit report chosen from those
// with visits, and the period; "&Confirmar" shows the report (relVisitasU) in the preview.

#include "platform/vcl/Forms.h"
#include "services/office/FiltraVisitaRules.h"

#include <QDateTime>

#include <functional>

class TMaskEdit;

class TFiltraVisitaF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TFiltraVisitaF(QWidget* owner, TDatabase* db = nullptr);

    cadVisitasRules::TUserScope User; // the visit screen's user
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
    // The logo file and the login (the company's IMAGEM and the user typed at login unless set).
    QString LogoFile, UserName;

    TComboBox* cbRelatorio; // "Relatório por"
    TLabel* lblLista;
    TLabel* lblSelecionados;
    TListBox* lbLista;
    TListBox* lbSelecionados;
    TButton* btnIncluir;      // "&Incluir"
    TButton* btnRetirar;      // "R&etirar"
    TButton* btnIncluirTodos; // "Incluir &Todos"
    TButton* btnRetirarTodos; // "Retirar T&odos"
    TMaskEdit* edtPeriodo1;
    TMaskEdit* edtPeriodo2;
    TButton* btnConfirmar; // "&Confirmar"

    FiltraVisitaRules::TChoice Choice() const;
    void FormShow();
    void AtualizaLista();
    void Move(TListBox* from, TListBox* to, bool all);
    void Confirmar();

private:
    TDatabase* db_;
};
