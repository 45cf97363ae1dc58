#pragma once
// The printed "Compras / Vendas" report: the banded layout over the prepared model of
// RelVendaPorGrupoRules, and the run of the filter's "&Visualizar" (query, preparation, a first
// generation for the page count, the preview). The layout computes nothing: every figure and
// text it prints is the model's, so each generation prints the same.

#include "consoles/reports/RelVendaPorGrupoRules.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;
class TDatabase;
class TQuickRep;
class TQRMemoryRows;

class TrelVendaPorGrupoF {
public:
    // logo: the company's picture file; empty or missing leaves the logo out.
    TrelVendaPorGrupoF(const RelVendaPorGrupo::TOpcoes& opcoes, RelVendaPorGrupo::TModelo modelo,
                       const QString& logo = QString());
    ~TrelVendaPorGrupoF();
    TrelVendaPorGrupoF(const TrelVendaPorGrupoF&) = delete;
    TrelVendaPorGrupoF& operator=(const TrelVendaPorGrupoF&) = delete;

    TQuickRep* QuickRep1;
    int TotalPaginas = 0; // pages of the first generation

    // The first generation: lays the report out once and keeps its page count.
    bool Gera();
    bool Preview();
    bool ExportToPDF(const QString& path);
    QString ErrorText() const;
    const RelVendaPorGrupo::TModelo& Modelo() const { return modelo_; }

    // The row source the layout prints: one row per line, its group's index first.
    static QStringList Colunas();
    static std::vector<QVariantList> Linhas(const RelVendaPorGrupo::TModelo& modelo);

private:
    void Monta(const RelVendaPorGrupo::TOpcoes& o, const QString& logo);
    RelVendaPorGrupo::TModelo modelo_;
    std::unique_ptr<TQRMemoryRows> rows_;
};

namespace RelVendaPorGrupoU {

// The customers' addresses of the report ("qryCliente": every customer).
QHash<int, RelVendaPorGrupo::TCliente> Clientes(TDatabase& db);
// Opens the report's query and prepares the model, the breakdown of each group asked once.
RelVendaPorGrupo::TModelo Consulta(TDatabase& db, const RelVendaPorGrupo::TOpcoes& o,
                                   const RelVendaPorGrupo::TConsulta& consulta, const RelVendaPorGrupo::TTextos& textos,
                                   bool logAtividades);

// The run of "&Visualizar" with the dialog's options: the progress window around each step and
// the report freed at the end, also when the database fails (the error goes on to the caller).
void Visualiza(QWidget* owner, TDatabase& db, const RelVendaPorGrupo::TOpcoes& o,
               const RelVendaPorGrupo::TConsulta& consulta, const RelVendaPorGrupo::TTextos& textos, bool logAtividades,
               const QString& logo);

} // namespace RelVendaPorGrupoU
