#pragma once
// The club's membership contract "CONTRATO DE ADESÃO": the member shown on the customer screen,
// the dependants one line each, payment, the automatic-debit account, the clauses, the opinion
// and signature boxes and the notes, on A4.

#include <QList>
#include <QString>

class TQuickRep;

struct TFichaClienteDados {
    QString Name, BirthDate, MaritalStatus, Category;
    QString Street, Number, Mobile, Neighbourhood, Municipality, Uf, Cep, Cpf, Rg, Email;
    QString Workplace, Profession, BusinessAddress, BusinessPhone, BusinessNeighbourhood, BusinessCity, BusinessUf;
    QString PaymentType, DueDay;
    QString Bank, Branch, BranchDigit, Account, AccountDigit, Holder, HolderTaxId;
    struct TDependant {
        QString Name, Kinship, BirthDate, Cpf;
    };
    QList<TDependant> Dependants;
    QString Notes;
    QString Club;    // the club's name in the clause on missed payments
    QString Opinion; // PARECER: the name under the opinion signature
    QString UserLogin;
    QString LogoFile; // the company's IMAGEM; a missing file leaves the heading empty
};

class TrelFichaClienteF {
public:
    // withoutNotes: "&Sim" to "Imprimir sem observações?".
    TrelFichaClienteF(const TFichaClienteDados& data, bool withoutNotes);
    ~TrelFichaClienteF();
    TrelFichaClienteF(const TrelFichaClienteF&) = delete;
    TrelFichaClienteF& operator=(const TrelFichaClienteF&) = delete;

    TQuickRep* QuickRep1;

    // Characters 1-3, 4-6, 7-9 and 10-11 joined by ".", "." and "-", also when shorter.
    static QString CutAsCpf(const QString& text);
    // "Relatório Impresso por: " and the login with its first character kept, the rest in lower case.
    static QString FooterText(const QString& login);

    bool Preview();
    bool ExportToPDF(const QString& path);
    QString ErrorText() const;

private:
    struct TRows;
    TRows* rows_;
};
