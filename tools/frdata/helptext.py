def help_text():
    return "FarmRisk help\n"
