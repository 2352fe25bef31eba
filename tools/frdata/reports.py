def report_files(src, markets):
    return {}
