#pragma once
// The registration sheet: the customer shown on the registration screen printed onto a
// pre-printed A4 form, each value at its place in millimetres, with no captions of its own.

#include <QHash>
#include <QString>

class TQuickRep;

class TrelFichaCadastroF {
public:
    // values: the text the screen shows for each column (NOME_RAZAO, FANTASIA, ...), plus
    // MUNICIPIO (the municipality name shown), CELULAR and TELEFONE_RESIDENCIAL (the phone fields).
    explicit TrelFichaCadastroF(const QHash<QString, QString>& values);
    ~TrelFichaCadastroF();
    TrelFichaCadastroF(const TrelFichaCadastroF&) = delete;
    TrelFichaCadastroF& operator=(const TrelFichaCadastroF&) = delete;

    TQuickRep* QuickRep1;

    // The value printed in each place, by column: the trade name empty when it equals the name,
    // the street with ", " and the number when there is one, the mobile or else the home phone.
    static QString PrintedValue(const QHash<QString, QString>& values, const QString& column);

    bool Preview();
    bool Prepare();
    bool ExportToPDF(const QString& path);
    QString ErrorText() const;
};
