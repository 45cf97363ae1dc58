#pragma once
// The lookups of the money screens (account groups, departments): one behaviour. The caller puts
// the typed text into FlatEdit8, shows the dialog modally and reads the chosen code (-1 for none)
// and its name.

#include "core/LookupForm.h"

class TcadBuscaFinanceiraF : public lookup::TLookupForm {
public:
    ~TcadBuscaFinanceiraF() override;

    TEdit* FlatEdit8; // the search text
    TButton* btnNovo; // "NOVO"
    TDBGrid* suiDBGrid1;
    TLabel* lblNome; // the current row's name
    TTimer* Timer1;
    TQuery* qryBusca;
    TDataSource* dsBusca;

    // Rebuilds the statement for the search text and opens it.
    void Pesquisa();

    // What a lookup is: its caption and name, the code and name columns, the name column's title,
    // the longest search text, the statement for a trimmed search text (its values as parameters)
    // and the register (opened modally; true when the list is to be read again at once).
    struct TLista {
        const char *Caption, *Nome, *CampoCodigo, *CampoNome, *TituloNome;
        int MaxLength;
        void (*MontaBusca)(TQuery& busca, const QString& text);
        bool (*AbreCadastro)(TDatabase* db);
    };

protected:
    // db: the database to read; the main data module's when null. The chosen row goes to `code`
    // and `name` (-1 and empty for none).
    TcadBuscaFinanceiraF(QWidget* owner, TDatabase* db, const TLista& lista, int& code, QString& name);
    TDatabase* db_;

private:
    void Opening() override;
    void Search() override { Pesquisa(); }
    void TakeCurrentRow() override;
    void Cancelled() override { Escolhe(-1, QString()); }
    void Escolhe(int code, const QString& name);
    void MostraNome();
    void btnNovoClick();
    TLista lista_;
    int* code_;
    QString* name_;
};

// "Busca Grupos": the account groups of code 0 and above, by name or code.
class TcadBuscaGrupoF : public TcadBuscaFinanceiraF {
public:
    explicit TcadBuscaGrupoF(QWidget* owner, TDatabase* db = nullptr);

    int GroupCode = -1;
    QString GroupName;
};

// "Busca Departamentos": the departments by name, accents and case aside.
class TcadBuscaDepartamentoF : public TcadBuscaFinanceiraF {
public:
    explicit TcadBuscaDepartamentoF(QWidget* owner, TDatabase* db = nullptr);

    int DepartmentCode = -1;
    QString DepartmentName;
};

// "Busca Empresas": the companies by trade name or company name, or by code.
class TcadBuscaEmpresaF : public TcadBuscaFinanceiraF {
public:
    explicit TcadBuscaEmpresaF(QWidget* owner, TDatabase* db = nullptr);

    int CompanyCode = -1;
    QString TradeName;
};
