-- The greatest sale and service-order numbers, asked at every save of a sale: read from the end of
-- an index instead of reading every document.
CREATE DESCENDING INDEX IDX_VENDA_NF_DESC ON VENDA (NF);
CREATE DESCENDING INDEX IDX_OS_NF_DESC ON OS (NF);
