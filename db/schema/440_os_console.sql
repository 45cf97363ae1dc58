-- The service-order console lists the newest orders first and stops at 500: read from the
-- number index's end instead of sorting every order that passes the filters.
CREATE DESCENDING INDEX IDX_OS_NR_OS_DESC ON OS (NR_OS);
