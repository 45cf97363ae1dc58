#pragma once
// The printed list of the cash-register shifts opened on one day ("LISTA DE CAIXAS ABERTOS DIA "),
// asked for by the sales summary's "Imprimir lista de caixas".

#include "platform/rtl/DateUtils.h"

#include <QDate>

#include <memory>

class TDatabase;
class TQuickRep;

class TrelListaCaixaF {
public:
    // db: the database to read; the main data module's when null.
    explicit TrelListaCaixaF(TDatabase* db = nullptr);
    ~TrelListaCaixaF();
    TrelListaCaixaF(const TrelListaCaixaF&) = delete;
    TrelListaCaixaF& operator=(const TrelListaCaixaF&) = delete;

    QString Logo;
    // The installation whose register numbers above 19 print without their first character: the
    // company's trade name equal to the setting "ListaCaixaFantasiaNrReduzido".
    bool NumeroReduzido = false;

    void Abre(QDate dia);
    bool Prepara();
    bool Preview();
    TQuickRep* QuickRep() const { return rep_.get(); }
    int Linhas() const;

private:
    TDatabase* db_;
    QDate dia_;
    struct TRows;
    std::unique_ptr<TRows> rows_;
    std::unique_ptr<TQuickRep> rep_;
};
