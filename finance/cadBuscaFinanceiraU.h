#pragma once
// The lookups of the money screens (account groups, departments): one behaviour. The caller puts
// the typed text into FlatEdit8, shows the dialog modally and reads the chosen code (-1 for none)
// and its name.

#include "platform/vcl/Forms.h"

class TButton;
class TDBGrid;
class TDataSource;
class TDatabase;
class TEdit;
class TLabel;
class TQuery;
class TTimer;

class TcadBuscaFinanceiraF : public TForm {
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

protected:
    // db: the database to read; the main data module's when null.
    TcadBuscaFinanceiraF(QWidget* owner, TDatabase* db, const QString& caption);
    TDatabase* db_;

    // The statement for a trimmed search text, its values as parameters.
    virtual void MontaBusca(const QString& text) = 0;
    virtual QString CampoCodigo() const = 0;
    virtual QString CampoNome() const = 0;
    // Opens the matching register; true when the list is to be read again at once.
    virtual bool AbreCadastro() = 0;
    // The chosen row, or none (code -1, empty name).
    virtual void Escolhe(int code, const QString& name) = 0;

    void AddColumns(const QString& codeTitle, const QString& nameTitle);

private:
    void FormShow();
    void FormKeyDown(Word& key);
    void FlatEdit8Change();
    void FlatEdit8KeyDown(Word& key);
    void suiDBGrid1KeyDown(Word& key);
    void EscolheAtual();
    void MostraNome();
    void btnNovoClick();
};

// "Busca Grupos": the account groups of code 0 and above, by name or code.
class TcadBuscaGrupoF : public TcadBuscaFinanceiraF {
public:
    explicit TcadBuscaGrupoF(QWidget* owner, TDatabase* db = nullptr);

    int GroupCode = -1;
    QString GroupName;

protected:
    void MontaBusca(const QString& text) override;
    QString CampoCodigo() const override;
    QString CampoNome() const override;
    bool AbreCadastro() override;
    void Escolhe(int code, const QString& name) override;
};

// "Busca Departamentos": the departments by name, accents and case aside.
class TcadBuscaDepartamentoF : public TcadBuscaFinanceiraF {
public:
    explicit TcadBuscaDepartamentoF(QWidget* owner, TDatabase* db = nullptr);

    int DepartmentCode = -1;
    QString DepartmentName;

protected:
    void MontaBusca(const QString& text) override;
    QString CampoCodigo() const override;
    QString CampoNome() const override;
    bool AbreCadastro() override;
    void Escolhe(int code, const QString& name) override;
};

// "Busca Empresas": the companies by trade name or company name, or by code.
class TcadBuscaEmpresaF : public TcadBuscaFinanceiraF {
public:
    explicit TcadBuscaEmpresaF(QWidget* owner, TDatabase* db = nullptr);

    int CompanyCode = -1;
    QString TradeName;

protected:
    void MontaBusca(const QString& text) override;
    QString CampoCodigo() const override;
    QString CampoNome() const override;
    bool AbreCadastro() override;
    void Escolhe(int code, const QString& name) override;
};
