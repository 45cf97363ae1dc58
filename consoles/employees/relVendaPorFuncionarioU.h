#pragma once
// The earnings statement's layout: page header with the title, the employee and his details, one
// group per kind and sub-group word, the detail lines with their caption lines and red lines, and
// the group totals. The lines and totals are worked out once, before the engine lays the pages
// out, so previewing, printing from the preview and exporting give the same figures.

#include "consoles/employees/relVendaPorFuncionarioRules.h"
#include "platform/rtl/DateUtils.h"

#include <QString>

#include <map>
#include <memory>

class TDatabase;
class TQRImage;
class TQRMemoryRows;
class TQuickRep;

class TrelVendaPorFuncionarioF {
public:
    // db: the database to read; the main data module's when null.
    explicit TrelVendaPorFuncionarioF(const relVendaPorFuncionarioRules::TOpcoes& opcoes, TDatabase* db = nullptr);
    ~TrelVendaPorFuncionarioF();
    TrelVendaPorFuncionarioF(const TrelVendaPorFuncionarioF&) = delete;
    TrelVendaPorFuncionarioF& operator=(const TrelVendaPorFuncionarioF&) = delete;

    // Inputs: the period as typed in the filter, the employee's name as the filter shows it.
    QString Data1Texto, Data2Texto, NomeFuncionario;
    bool LogAtividades = false;
    rtl::TDateTime PrintedAt;

    TQuickRep* QuickRep1;
    TQRImage* QRImage1;

    // Runs the statement, reads the chosen employee's row and prepares the lines and totals.
    void Abre();
    const relVendaPorFuncionarioRules::TModelo& Modelo() const { return modelo_; }
    const relVendaPorFuncionarioRules::TResumo& Resumo() const { return resumo_; }
    bool Prepare();
    bool ShowPreview();
    bool ExportToPDF(const QString& path);
    QString ErrorText() const;

private:
    void Monta();
    const relVendaPorFuncionarioRules::TLinhaImpressa& Atual() const;
    const relVendaPorFuncionarioRules::TDespesa* Despesa(const relVendaPorFuncionarioRules::TLinha& l) const;

    relVendaPorFuncionarioRules::TOpcoes o_;
    TDatabase* db_;
    relVendaPorFuncionarioRules::TModelo modelo_;
    relVendaPorFuncionarioRules::TResumo resumo_;
    std::unique_ptr<TQRMemoryRows> linhas_;
    QString cpf_, detalhes_;
    std::map<int, relVendaPorFuncionarioRules::TDespesa> despesas_;
    // The caption groups already captioned in the current group, and the sticky captions.
    QString legendados_;
    QString grupoImpresso_; // the group of the last printed line, whose footer follows
    bool outroTipoLegendou_ = false;
};
