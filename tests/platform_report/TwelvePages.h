/*
 * Builds a report whose page count, page numbers and text positions are known in advance. The
 * constructor fills an in-memory row set, gives the report a plain pointer to it, then adds a page
 * header, a group keyed on PAGINA and a detail band. The BeforePrint handler captures this to
 * count passes, so an instance has to stay where it was built.
 */
#pragma once
// A report of exactly 12 pages: 600 rows in groups of 50, each group on a page of its own.
// Rows 2, 170 and 555 (pages 1, 4 and 12) name "Cliente Ouro"; no other text holds it.

#include "platform/report/QuickRpt.h"

#include <memory>
#include <vector>

struct TTwelvePages {
    static constexpr int Pages = 12;
    static constexpr int RowsPerPage = 50;
    // Declared before rep so that it is destroyed after it, because rep is given only the raw
    // pointer.
    std::unique_ptr<TQRMemoryRows> rows;
    TQuickRep rep;
    int passes = 0; // preparing passes run

    TTwelvePages()
    {
        std::vector<QVariantList> data;
        for (int i = 1; i <= Pages * RowsPerPage; ++i) {
            const bool gold = i == 2 || i == 170 || i == 555;
            // Integer division numbers the groups from 1: row 50 gives 49 / 50 + 1 = 1, row 51
            // gives 50 / 50 + 1 = 2.
            data.push_back({(i - 1) / RowsPerPage + 1, QStringLiteral("Produto %1").arg(i, 4, 10, QLatin1Char('0')),
                            gold ? QStringLiteral("Cliente Ouro") : QStringLiteral("Balcão")});
        }
        rows = std::make_unique<TQRMemoryRows>(QStringList{"PAGINA", "PRODUTO", "CLIENTE"}, std::move(data));
        rep.ReportTitle = QStringLiteral("Produtos por página");
        rep.SetRowSource(rows.get());
        rep.BeforePrint = [this](bool&) { ++passes; };
        auto* header = rep.AddBand(rbPageHeader);
        header->Height = 24;
        header->Add<TQRLabel>("lblTitulo", "RELAÇÃO DE PRODUTOS")->Width = 300;
        auto* number = header->Add<TQRSysData>("pagina", qrsPageNumber);
        number->Text = QStringLiteral("Folha ");
        number->SetBounds(600, 0, 100, 17);
        TQRGroup* group = rep.AddGroup("grpPagina", "PAGINA");
        group->Height = 20;
        group->ForceNewPage = true;
        group->Add<TQRExpr>("exGrupo", "'Grupo ' + PAGINA")->Width = 200;
        auto* detail = rep.AddBand(rbDetail);
        detail->Height = 16;
        detail->Add<TQRDBText>("txtProduto")->DataField = "PRODUTO";
        auto* client = detail->Add<TQRDBText>("txtCliente");
        client->DataField = "CLIENTE";
        client->SetBounds(300, 0, 200, 16);
    }
};
